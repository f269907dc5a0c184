#include "platform/CallbackQueue.h"

namespace wirl::platform {

ListenerId nextListenerId() {
    static ListenerId last = 0;
    return ++last;
}

std::size_t CallbackQueue::run() {
    std::deque<std::function<void()>> due;
    due.swap(pending_);
    std::size_t ran = 0;
    try {
        for (; ran < due.size(); ++ran) due[ran]();
    } catch (...) {
        // The callbacks after the one that threw stay due, ahead of anything
        // posted meanwhile.
        due.erase(due.begin(), due.begin() + static_cast<std::ptrdiff_t>(ran) + 1);
        pending_.insert(pending_.begin(), due.begin(), due.end());
        throw;
    }
    return ran;
}

} // namespace wirl::platform
