#pragma once
#include <cstddef>
#include <cstdint>

namespace wirl {

// Blocks of one size from 64 KiB pages aligned to their size, so blocks
// handed out one after another lie side by side in memory. A page whose
// last block is given back returns to the system (one empty page is kept
// for the next block). Under AddressSanitizer every block is a plain
// allocation of its own (aligned to a cache line, as in a page), so the
// sanitizer sees each one.
class SlotPool {
public:
    // Block sizes are rounded up to whole cache lines.
    explicit constexpr SlotPool(std::size_t blockBytes) : slot_((blockBytes + 63) / 64 * 64) {}
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    void* take();
    void give(void* block) noexcept;
    std::size_t blockBytes() const { return slot_; }

private:
    struct Page;
    void list(Page* p);
    void unlist(Page* p);

    std::size_t slot_;
    Page* open_ = nullptr; // pages with a free block
    Page* spare_ = nullptr;
};

} // namespace wirl
