#pragma once
// The mixer's side of streamed playback (AudioDevice::streamStart): topping every stream up before a
// mix, and forgetting them all when the device closes. Engine-internal.
namespace fm::audiostreams {

/// Refills and requeues the finished buffers of every stream; called just before each mix.
void topUpAll();
/// Drops every stream without touching the mixer (its device is closing or closed).
void forgetAll();

} // namespace fm::audiostreams
