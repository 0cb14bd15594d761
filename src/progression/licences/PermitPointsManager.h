#pragma once
// PermitPointsManager: the permit points the local player earns and spends on licences.
namespace fm {

class PermitPointsManager {
public:
    static int points();
};

} // namespace fm
