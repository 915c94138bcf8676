// The record store: the growing pointer array behind which every record
// family of the program keeps its records (the module families, the network
// module list and summary elements, routes, gauging stations, rainfiles).
//
// Positions are counted from 1. Positions 1..n hold the records in use, in
// order; positions n+1..m hold free records, allocated and initialised in
// advance, that the next records taken use. When a record is wanted and none
// is free, the array grows by three slots and three records are made at
// once, each initialised by its owner. Erasing a record frees it and closes
// the gap: the records above it move down one position. When n and m are
// both 0 the array itself is released.
//
// A number index, kept in step with every change of a record's number
// (however it is made: an assignment of the number, of the whole record, an
// initialisation), answers which position a number finds without looking at
// every record. When several records hold one number, the owner's rule says
// whether the first or the last of them is found.
//
// What differs between the owners is passed in: the find rule, the rule for
// the number of a new record, the number of a free record, how an erased
// record counts, and the owner's part in growing (making a record,
// initialising it, reporting an allocation that failed).
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace qavo {

// ---------------------------------------------------------------- the number of a record

// Told of every change of the number of a record it holds.
class NumberWatcher {
public:
    virtual void renumbered(int position, int from, int to) = 0;

protected:
    ~NumberWatcher() = default;
};

// The number of a stored record. It reads and assigns as an int; a record
// held by a store tells the store of every change of its number, so that
// the store's number index is always in step. A copy of a record is held by
// no store: its number is a plain value.
class RecordNumber {
public:
    constexpr RecordNumber() : value_(-1) {}
    // Explicit, so that a number and an int in one expression meet as ints.
    constexpr explicit RecordNumber(int value) : value_(value) {}
    RecordNumber(const RecordNumber& other) : value_(other.value_) {}
    RecordNumber& operator=(const RecordNumber& other) { return *this = other.value_; }
    RecordNumber& operator=(int value) {
        const int from = value_;
        value_ = value;
        if (watcher_ != nullptr && value != from) watcher_->renumbered(position_, from, value);
        return *this;
    }
    constexpr operator int() const { return value_; }  // NOLINT: so does it read
    constexpr int value() const { return value_; }

private:
    template <class>
    friend class RecordStore;
    int value_;
    NumberWatcher* watcher_ = nullptr;  // the store holding the record
    int position_ = 0;                  // the record's position in it (1..m)
};

// ---------------------------------------------------------------- the owner's rules

// Which record a number finds when several records hold it.
enum class FindRule { First, Last };

// The number of a new record, from the numbers of the records in use
// (positions 1..n; numbers below 1 do not count): the largest of them plus
// one while the largest is below `raiseBelow` (1 when there is none);
// otherwise the smallest number from 1 upward that no record in use holds,
// which becomes 0 when it is `giveUpAt` or more (0: no such limit).
struct NextNumberRule {
    int raiseBelow = 9999;
    int giveUpAt = 0;
};

// How an erased record counts: as a record in use when it stood within
// positions 1..n, or when its number was not the free number.
enum class EraseRule { ByPosition, ByNumber };

struct StoreRules {
    FindRule find = FindRule::Last;
    NextNumberRule next{};
    int freeNumber = -1;  // the number of a free record
    EraseRule erase = EraseRule::ByPosition;
};

// The allocation that failed while the array grew.
enum class Shortage {
    FirstArray,  // the array, made for the first time (or again after it was released)
    Array,       // the array, grown
    Record,      // a record
};

// ---------------------------------------------------------------- the store

// Reaches into a store where a test must make a state that the store's own
// operations never make (defined by such tests only).
template <class R>
struct RecordStoreAccess;

template <class R>
class RecordStore final : private NumberWatcher {
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(std::declval<R&>().number)>, RecordNumber>,
                  "a stored record holds its number as a RecordNumber");

public:
    // The owner's part in growing.
    struct Owner {
        // Makes a record of the owner's kind; empty: a record of its defaults.
        std::function<std::unique_ptr<R>()> make;
        // Initialises the record at a position 1..m and reports its own failure.
        std::function<void(int position)> initialise;
        // Reports an allocation that failed; the store then clears the
        // system-ok flag and takes no record.
        std::function<void(Shortage)> outOfMemory;
    };

    // `systemOk` is the system-ok flag: while it is 0 no record is taken;
    // an allocation failure clears it.
    RecordStore(StoreRules rules, int& systemOk, Owner owner)
        : rules_(rules), systemOk_(systemOk), owner_(std::move(owner)) {}
    ~RecordStore() = default;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    const StoreRules& rules() const { return rules_; }

    // n, the records in use; m, the records held; the slots of the array
    // (0 while there is no array).
    int inUse() const { return n_; }
    int held() const { return static_cast<int>(records_.size()); }
    int slots() const { return slots_; }

    // The record at a position 1..m; nullptr outside.
    R* at(int position) {
        return position < 1 || position > held() ? nullptr : records_[static_cast<std::size_t>(position - 1)].get();
    }
    const R* at(int position) const {
        return position < 1 || position > held() ? nullptr : records_[static_cast<std::size_t>(position - 1)].get();
    }

    // ------------------------------------------------------------ taking and giving back

    // Makes one more record available and answers its position n: the next
    // free record, or, when none is left, one of three made as the array
    // grows. 0 when the system-ok flag is clear or an allocation failed.
    int take() {
        if (systemOk_ == 0) return 0;
        if (n_ < held()) return ++n_;

        const bool first = slots_ == 0;
        try {
            records_.reserve(static_cast<std::size_t>(n_) + 3);
            slots_ = n_ + 3;
        } catch (const std::bad_alloc&) {
            shortOf(first ? Shortage::FirstArray : Shortage::Array);
            return 0;
        }
        for (int k = 0; k < 3 && systemOk_ != 0; ++k) {
            try {
                std::unique_ptr<R> made = owner_.make ? owner_.make() : std::make_unique<R>();
            if (!made) throw std::bad_alloc();  // a maker that makes nothing has run out of memory
            records_.push_back(std::move(made));
                try {
                    attachLast();
                } catch (const std::bad_alloc&) {
                    records_.pop_back();
                    throw;
                }
            } catch (const std::bad_alloc&) {
                shortOf(Shortage::Record);
                return 0;
            }
            if (owner_.initialise) owner_.initialise(held());
        }
        if (systemOk_ == 0) return 0;
        return ++n_;
    }

    // The record at position n is no longer in use (its owner made it free).
    void giveBack() {
        if (n_ > 0) --n_;
    }

    // Whether the record at position n is free: taken and not yet given its
    // number, or given back by its number.
    bool lastInUseIsFree() const {
        const R* r = at(n_);
        return r != nullptr && r->number == rules_.freeNumber;
    }

    // Frees the record at a position 1..m and closes the gap; n drops when
    // the record counted as in use (the erase rule). The array is released
    // when n and m are both 0. A position whose record is gone is closed
    // the same way.
    void erase(int position) {
        if (position < 1 || position > held()) return;
        const R* gone = records_[static_cast<std::size_t>(position - 1)].get();
        const int number = gone != nullptr ? static_cast<int>(gone->number) : rules_.freeNumber;
        const bool counted =
            rules_.erase == EraseRule::ByPosition ? position <= n_ : number != rules_.freeNumber;
        if (gone != nullptr) unindex(number, position);
        records_.erase(records_.begin() + (position - 1));
        for (int p = position; p <= held(); ++p) {
            R* r = records_[static_cast<std::size_t>(p - 1)].get();
            if (r == nullptr) continue;
            RecordNumber& moved = r->number;
            unindex(moved.value_, p + 1);
            index(moved.value_, p);
            moved.position_ = p;
        }
        if (counted && n_ > 0) --n_;
        if (n_ == 0 && records_.empty()) {
            std::vector<std::unique_ptr<R>>().swap(records_);
            index_.clear();
            slots_ = 0;
        }
        listed_ = false;
    }

    // ------------------------------------------------------------ finding

    // The position (1..m, free records included) that the number finds by
    // the find rule; 0 when no record holds it.
    int find(int number) const {
        const auto it = index_.find(number);
        if (it == index_.end() || it->second.empty()) return 0;
        return rules_.find == FindRule::First ? it->second.front() : it->second.back();
    }

    // The same among the records holding the number that also pass `test`.
    template <class Test>
    int find(int number, Test&& test) const {
        const auto it = index_.find(number);
        if (it == index_.end()) return 0;
        const std::vector<int>& at_ = it->second;
        if (rules_.find == FindRule::First) {
            for (int p : at_) {
                if (test(*at(p))) return p;
            }
        } else {
            for (auto p = at_.rbegin(); p != at_.rend(); ++p) {
                if (test(*at(*p))) return *p;
            }
        }
        return 0;
    }

    // Whether a record in use (positions 1..n) holds the number.
    bool inUseHolds(int number) const {
        const auto it = index_.find(number);
        return it != index_.end() && !it->second.empty() && it->second.front() <= n_;
    }

    // The numbers of 1 to `upTo` that records hold (free records included),
    // ascending, each once.
    std::span<const int> numbersAscending(int upTo) const {
        if (!listed_) {
            listed_numbers_.clear();
            for (auto it = index_.lower_bound(1); it != index_.end(); ++it) listed_numbers_.push_back(it->first);
            listed_ = true;
        }
        const auto end = std::upper_bound(listed_numbers_.begin(), listed_numbers_.end(), upTo);
        return std::span<const int>(listed_numbers_.data(), static_cast<std::size_t>(end - listed_numbers_.begin()));
    }

    // The number to give a new record, by the owner's rule.
    int nextNumber() const {
        int largest = 0;
        for (auto it = index_.rbegin(); it != index_.rend() && it->first >= 1; ++it) {
            if (!it->second.empty() && it->second.front() <= n_) {
                largest = it->first;
                break;
            }
        }
        if (largest < rules_.next.raiseBelow) return largest + 1;
        int candidate = 1;
        for (auto it = index_.lower_bound(1); it != index_.end(); ++it) {
            if (it->first > candidate) break;
            if (it->first == candidate && !it->second.empty() && it->second.front() <= n_) ++candidate;
        }
        if (rules_.next.giveUpAt > 0 && candidate >= rules_.next.giveUpAt) return 0;
        return candidate;
    }

    // Whether the number index answers what a search of the records does
    // (for the tests).
    bool indexInStep() const {
        std::map<int, std::vector<int>> searched;
        for (int p = 1; p <= held(); ++p) {
            if (at(p) == nullptr) continue;
            const RecordNumber& number = at(p)->number;
            if (number.watcher_ != this || number.position_ != p) return false;
            searched[number.value_].push_back(p);
        }
        return searched == index_;
    }

private:
    friend struct RecordStoreAccess<R>;

    void shortOf(Shortage what) {
        if (owner_.outOfMemory) owner_.outOfMemory(what);
        systemOk_ = 0;
    }

    void attachLast() {
        RecordNumber& number = records_.back()->number;
        index(number.value_, held());
        number.watcher_ = this;
        number.position_ = held();
    }

    void index(int number, int position) {
        std::vector<int>& at_ = index_[number];
        at_.insert(std::upper_bound(at_.begin(), at_.end(), position), position);
        listed_ = false;
    }

    void unindex(int number, int position) {
        const auto it = index_.find(number);
        if (it == index_.end()) return;
        std::vector<int>& at_ = it->second;
        const auto p = std::lower_bound(at_.begin(), at_.end(), position);
        if (p != at_.end() && *p == position) at_.erase(p);
        if (at_.empty()) index_.erase(it);
        listed_ = false;
    }

    void renumbered(int position, int from, int to) override {
        unindex(from, position);
        index(to, position);
    }

    StoreRules rules_;
    int& systemOk_;
    Owner owner_;
    std::vector<std::unique_ptr<R>> records_;  // m = size
    int n_ = 0;
    int slots_ = 0;
    std::map<int, std::vector<int>> index_;  // number -> the positions 1..m holding it, ascending
    mutable std::vector<int> listed_numbers_;
    mutable bool listed_ = false;
};

}  // namespace qavo
