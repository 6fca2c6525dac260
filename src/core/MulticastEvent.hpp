// A list of callbacks that any thread may subscribe to or leave while the main thread fires it.
// Subscribing swaps in a changed copy of the list with a compare-and-exchange, retrying when another change
// came first; firing takes the list once, so a callback that subscribes or leaves affects the next firing.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Velto::Core {

namespace MulticastEventDetail {
// Shared by every event, so an id handed to the wrong event's Remove matches nothing there.
inline constinit std::atomic<uint64_t> NextSubscriptionId{1};
} // namespace MulticastEventDetail

template <class... Args> class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Names one subscription for Remove; never 0, and never the same for two subscriptions of any events.
    using SubscriptionId = uint64_t;

    constexpr MulticastEvent() = default;
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    SubscriptionId Add(Handler handler) {
        const SubscriptionId id =
            MulticastEventDetail::NextSubscriptionId.fetch_add(1, std::memory_order_relaxed);
        Change([&](List& list) {
            list.push_back({id, handler});
            return true;
        });
        return id;
    }

    // False when id was not subscribed (already removed, or never added).
    bool Remove(SubscriptionId id) {
        return Change([&](List& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->Id == id) {
                    list.erase(it);
                    return true;
                }
            }
            return false;
        });
    }

    // Calls every subscriber in the order they subscribed; does nothing when there is none.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> list = Load();
        if (!list) {
            return;
        }
        for (const Subscriber& subscriber : *list) {
            subscriber.Call(args...);
        }
    }

    bool HasSubscribers() const {
        const std::shared_ptr<const List> list = Load();
        return list && !list->empty();
    }

private:
    struct Subscriber {
        SubscriptionId Id;
        Handler Call;
    };
    using List = std::vector<Subscriber>;

    // edit changes a private copy and says whether it changed anything; only a changed copy is swapped in.
    template <class Edit> bool Change(Edit edit) {
        std::shared_ptr<const List> current = Load();
        for (;;) {
            auto changed = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!edit(*changed)) {
                return false;
            }
            std::shared_ptr<const List> replacement = std::move(changed);
            if (CompareExchange(current, std::move(replacement))) {
                return true;
            }
        }
    }

    // The free atomic functions rather than std::atomic<std::shared_ptr>: GCC 12's atomic<shared_ptr>
    // releases its internal lock with relaxed order after a load (a data race the thread sanitizer reports),
    // and the web toolchain's library has no atomic<shared_ptr> at all.
    std::shared_ptr<const List> Load() const {
        return std::atomic_load_explicit(&_list, std::memory_order_acquire);
    }
    bool CompareExchange(std::shared_ptr<const List>& expected, std::shared_ptr<const List> desired) {
        return std::atomic_compare_exchange_weak_explicit(
            &_list, &expected, std::move(desired), std::memory_order_acq_rel, std::memory_order_acquire);
    }

    // The snapshot is shared by every firing in flight, so it is freed only when the last reader is done.
    std::shared_ptr<const List> _list;
};

} // namespace Velto::Core
