#pragma once
// A per-frame record of what a run that steps the same frames with the same messages must repeat
// exactly, for finding where two runs of one scenario (idle and loaded, say) part.
#include <string>

namespace fm::test {

/// With FENMOOR_PEER_TRACE naming a folder, writes there (to <role>.trace, named by the peer's role, or
/// host.trace in the parent or a single-peer test) one entry for the frame just stepped: the next draw of the game's
/// generator, every link's counters, the navigation tiles built so far, the scene's behaviours, every shared object's
/// place and every navigation agent's place and destination. A frame is written once, however many callers trace it.
/// FENMOOR_PEER_TRACE_QUICK set leaves out the look over every behaviour (and so the shared objects),
/// which costs a big island's frame milliseconds.
void traceFrame();

} // namespace fm::test
