#include "engine/core/Fields.h"

namespace fm {
namespace {
// Vectors and quaternions travel as small lists of floats unless a visitor knows better.
template <int N> void floats(FieldVisitor& v, const char* name, float* xs) {
    std::size_t count = N;
    bool present = true;
    if (!v.beginList(name, count, present)) return;
    for (std::size_t i = 0; i < N; ++i) {
        if (v.reading() && i >= count) break;
        v.value(nullptr, xs[i]);
    }
    v.endList();
}
} // namespace

void FieldVisitor::value(const char* name, glm::vec2& x) { floats<2>(*this, name, &x.x); }
void FieldVisitor::value(const char* name, glm::vec3& x) { floats<3>(*this, name, &x.x); }
void FieldVisitor::value(const char* name, glm::vec4& x) { floats<4>(*this, name, &x.x); }
void FieldVisitor::value(const char* name, glm::quat& q) {
    float xs[4] = {q.x, q.y, q.z, q.w};
    floats<4>(*this, name, xs);
    q = glm::quat(xs[3], xs[0], xs[1], xs[2]);
}

} // namespace fm
