#pragma once
// CopyShopItem: a second copy of a clothes stall's display, such as its reflection in a standing
// mirror behind the stall: the garment is shown again from behind, so a shopper sees both sides of it.
// The copy stands in the mirror's shallow box behind a pale pane of glass.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>

namespace fm {

class Material;

class CopyShopItem : public Behaviour {
public:
    /// The pane of glass (a model) laid over the copy.
    std::string glassModel;
    FIELDS(glassModel)

    /// Where the copy stands (the child "Reflection").
    Ref<Object> reflection;

    /// Dresses the copy in the garment and shows it. A garment's shape and its cloth come together, so
    /// the copy takes both at once.
    void changeMesh(int itemId);
    /// Hides the copy (the garment was sold).
    void disable();
    /// The copy shown now; none while hidden.
    Object* copy() const { return copy_.get(); }

    void onCreate() override;

private:
    Ref<Object> copy_;
    std::shared_ptr<Material> glass_;
};

} // namespace fm
