#pragma once
// CustomNetworkManager: starts and ends network play for this peer: hosting a new or loaded island,
// finding and joining a host, and going back to the title when a connection ends.
namespace fm {

class CustomNetworkManager {
public:
    /// Starts hosting: a server with this peer's own client, answering discovery on the local network.
    static void StartUpHost();
    /// Shows the hosts found on the local network and the address field for joining one.
    static void openJoinWindow();
};

} // namespace fm
