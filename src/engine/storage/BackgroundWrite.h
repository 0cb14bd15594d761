#pragma once
// Background writes whose bytes are made on the file worker too: for pictures and other files whose
// encoding costs more than a frame can spare. Reads of the file meanwhile wait for its bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fm::files {

/// Queues `make` to run on the file worker, then a safe write of what it returns to `path`, in order
/// with the other background writes. A fault thrown by `make` is reported like a failed write.
void encodeAndWriteInBackground(const std::string& path, std::function<std::vector<std::uint8_t>()> make);

} // namespace fm::files
