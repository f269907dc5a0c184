#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace wirl::platform {

// Results that the platform hands back later. A call that "returns later"
// posts its result here; run() delivers, in order, what was posted before it
// began. Whatever a delivered result posts waits for the next run(), so a
// result never arrives inside the call that asked for it, nor in the frame it
// was posted.
class CallbackQueue {
public:
    void post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }

    // Returns how many callbacks ran.
    std::size_t run();

    std::size_t size() const { return pending_.size(); }
    void clear() { pending_.clear(); }

private:
    std::deque<std::function<void()>> pending_;
};

using ListenerId = std::uint64_t;

// Unique across every list of listeners, so one call can remove any of them.
ListenerId nextListenerId();

// Listeners for one kind of platform notification. A listener added or
// removed while the others are being told takes effect from the next emit.
template <class... Args> class Listeners {
public:
    ListenerId add(std::function<void(Args...)> listener) {
        const ListenerId id = nextListenerId();
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    bool remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void emit(const Args&... args) const {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) entry.listener(args...);
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> listener;
    };
    std::vector<Entry> entries_;
};

} // namespace wirl::platform
