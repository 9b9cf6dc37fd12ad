#include "platform/time/sequence.h"

#include <array>
#include <new>

namespace toval {

namespace {

// Frames are kept in sizes of kGrain bytes, up to kKeptSizes of them; a bigger one is never kept.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kKeptSizes = 32;

struct KeptFrame {
    KeptFrame* next;
};

// Per thread, so that frame loops of engines on other threads never share a list.
thread_local std::array<KeptFrame*, kKeptSizes> keptFrames{};

std::size_t grainsOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

}  // namespace

void* takeSequenceFrame(std::size_t size) {
    const std::size_t grains = grainsOf(size);
    if (grains == 0 || grains > kKeptSizes) return ::operator new(size);
    KeptFrame*& kept = keptFrames[grains - 1];
    if (!kept) return ::operator new(grains* kGrain);
    KeptFrame* frame = kept;
    kept = frame->next;
    return frame;
}

void giveBackSequenceFrame(void* frame, std::size_t size) noexcept {
    const std::size_t grains = grainsOf(size);
    if (grains == 0 || grains > kKeptSizes) {
        ::operator delete(frame);
        return;
    }
    auto* kept = ::new (frame) KeptFrame{keptFrames[grains - 1]};
    keptFrames[grains - 1] = kept;
}

}  // namespace toval
