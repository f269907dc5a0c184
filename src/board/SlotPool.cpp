/*
 * Carves fixed-size blocks from 64 KiB pages aligned to 64 KiB, each page opened by a Page header.
 * Pages with a free block form the open_ list. Freed blocks are chained through their own first
 * bytes, and never-used blocks are bumped off by fresh.
 */
#include "SlotPool.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer, take and give use aligned operator new and delete instead of pages.
#define WIRL_SLOT_PAGES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIRL_SLOT_PAGES 0
#endif
#endif
#ifndef WIRL_SLOT_PAGES
#define WIRL_SLOT_PAGES 1
#endif

namespace wirl {
namespace {
constexpr std::size_t kPageBytes = 64 * 1024;
constexpr std::size_t kHeader = 64; // the page header; blocks start after it
} // namespace

struct SlotPool::Page {
    Page* prev = nullptr;
    Page* next = nullptr;
    void* freeBlocks = nullptr;
    std::uint32_t used = 0;
    std::uint32_t fresh = 0; // blocks never handed out start here
    bool listed = false;
};
void SlotPool::list(Page* p) {
    p->prev = nullptr;
    p->next = open_;
    if (open_) open_->prev = p;
    open_ = p;
    p->listed = true;
}

void SlotPool::unlist(Page* p) {
    if (p->prev)
        p->prev->next = p->next;
    else
        open_ = p->next;
    if (p->next) p->next->prev = p->prev;
    p->prev = p->next = nullptr;
    p->listed = false;
}

void* SlotPool::take() {
    static_assert(sizeof(Page) <= kHeader);
    if (!WIRL_SLOT_PAGES) return ::operator new (slot_, std::align_val_t{64});
    // Example: 64-byte blocks give (65536 - 64) / 64 = 1023 blocks per page.
    const auto perPage = static_cast<std::uint32_t>((kPageBytes - kHeader) / slot_);
    if (!open_) {
        void* memory = spare_;
        spare_ = nullptr;
        if (!memory) memory = std::aligned_alloc(kPageBytes, kPageBytes);
        if (!memory) throw std::bad_alloc();
        list(new (memory) Page());
    }
    Page* p = open_;
    void* block;
    if (p->freeBlocks) {
        block = p->freeBlocks;
        p->freeBlocks = *static_cast<void**>(block);
    } else {
        block = reinterpret_cast<char*>(p) + kHeader + slot_ * p->fresh++;
    }
    // A full page leaves the open list; give puts it back.
    if (++p->used == perPage) unlist(p);
    return block;
}

void SlotPool::give(void* block) noexcept {
    if (!block) return;
    if (!WIRL_SLOT_PAGES) return ::operator delete (block, std::align_val_t{64});
    // Pages are aligned to their size, so clearing the low 16 bits of the address finds the
    // header.
    auto* p = reinterpret_cast<Page*>(reinterpret_cast<std::uintptr_t>(block) & ~(kPageBytes - 1));
    *static_cast<void**>(block) = p->freeBlocks;
    p->freeBlocks = block;
    if (!p->listed) list(p);
    if (--p->used == 0) {
        unlist(p);
        // One empty page is kept for take to reuse; any other empty page is freed.
        if (spare_)
            std::free(p);
        else
            spare_ = p;
    }
}

} // namespace wirl
