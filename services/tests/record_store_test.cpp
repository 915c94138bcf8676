// The record store: growth by three with the spare records, the find rules,
// erasing with the gap closed, the allocation failures, the number index
// through every way a number changes, and the next-number rules.

#include "services/record_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace qavo {
namespace {

struct Rec {
    RecordNumber number{-1};
    std::string tag;
};

// A store with a log of what it asked of its owner.
class Store {
public:
    explicit Store(StoreRules rules = {}) : store(rules, systemOk, owner()) {}

    RecordStore<Rec>::Owner owner() {
        return {.make =
                    [this]() -> std::unique_ptr<Rec> {
                        if (makesLeft == 0) throw std::bad_alloc();
                        if (makesLeft > 0) --makesLeft;
                        return std::make_unique<Rec>();
                    },
                .initialise =
                    [this](int position) {
                        log.push_back("init " + std::to_string(position));
                        store.at(position)->number = store.rules().freeNumber;
                    },
                .outOfMemory =
                    [this](Shortage what) {
                        log.push_back(what == Shortage::FirstArray ? "short of the first array"
                                      : what == Shortage::Array    ? "short of the array"
                                                                   : "short of a record");
                    }};
    }

    // Takes a record and gives it a number.
    int add(int number) {
        const int p = store.take();
        if (p > 0) store.at(p)->number = number;
        return p;
    }
    // The position a search of the records finds, by the rule.
    int searched(int number) const {
        int found = 0;
        for (int p = 1; p <= store.held(); ++p) {
            if (store.at(p)->number != number) continue;
            found = p;
            if (store.rules().find == FindRule::First) break;
        }
        return found;
    }
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (int p = 1; p <= store.held(); ++p) out.push_back(store.at(p)->number);
        return out;
    }

    int systemOk = 1;
    int makesLeft = -1;  // records the maker makes before it runs out (-1: no end)
    std::vector<std::string> log;
    RecordStore<Rec> store;
};

// ---------------------------------------------------------------- growth

TEST(RecordStoreTest, GrowsByThreeAndTakesTheSpareRecordsFirst) {
    Store s;
    struct Step {
        int position, inUse, held, slots;
    } steps[] = {{1, 1, 3, 3}, {2, 2, 3, 3}, {3, 3, 3, 3}, {4, 4, 6, 6}, {5, 5, 6, 6}, {6, 6, 6, 6}, {7, 7, 9, 9}};
    for (const Step& step : steps) {
        EXPECT_EQ(s.store.take(), step.position);
        EXPECT_EQ(s.store.inUse(), step.inUse);
        EXPECT_EQ(s.store.held(), step.held);
        EXPECT_EQ(s.store.slots(), step.slots);
    }
    // Every record made was initialised by the owner, once, as it was made.
    EXPECT_EQ(s.log, (std::vector<std::string>{"init 1", "init 2", "init 3", "init 4", "init 5", "init 6", "init 7",
                                               "init 8", "init 9"}));
    EXPECT_EQ(s.store.find(-1), 9);  // the last spare record
    EXPECT_TRUE(s.store.indexInStep());
}

TEST(RecordStoreTest, TakesNothingWhileTheSystemIsNotSound) {
    Store s;
    s.systemOk = 0;
    EXPECT_EQ(s.store.take(), 0);
    EXPECT_EQ(s.store.held(), 0);
    EXPECT_EQ(s.store.slots(), 0);
    EXPECT_TRUE(s.log.empty());
}

// A record that cannot be made clears the system-ok flag and is reported;
// the records made before it stay as spare records.
TEST(RecordStoreTest, ARecordThatCannotBeMadeIsReportedAndTakesNothing) {
    struct Case {
        int makes;  // records made before the maker runs out
        std::vector<std::string> log;
    } cases[] = {
        {0, {"short of a record"}},
        {1, {"init 1", "short of a record"}},
        {2, {"init 1", "init 2", "short of a record"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.makes);
        Store s;
        s.makesLeft = c.makes;
        EXPECT_EQ(s.store.take(), 0);
        EXPECT_EQ(s.systemOk, 0);
        EXPECT_EQ(s.store.inUse(), 0);
        EXPECT_EQ(s.store.held(), c.makes);
        EXPECT_EQ(s.log, c.log);
        EXPECT_TRUE(s.store.indexInStep());
        // Nothing more is taken until the flag is set again.
        EXPECT_EQ(s.store.take(), 0);
        s.systemOk = 1;
        s.makesLeft = -1;
        EXPECT_EQ(s.store.take(), 1);
    }
}

TEST(RecordStoreTest, AMakerThatMakesNothingHasRunOutOfMemory) {
    int systemOk = 1;
    std::vector<std::string> log;
    RecordStore<Rec> store({}, systemOk,
                           {.make = [] { return std::unique_ptr<Rec>(); },
                            .initialise = {},
                            .outOfMemory = [&](Shortage) { log.push_back("short"); }});
    EXPECT_EQ(store.take(), 0);
    EXPECT_EQ(systemOk, 0);
    EXPECT_EQ(store.held(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"short"});
}

// ---------------------------------------------------------------- finding

TEST(RecordStoreTest, ADuplicateNumberFindsTheRecordOfTheOwnersRule) {
    for (const FindRule rule : {FindRule::First, FindRule::Last}) {
        SCOPED_TRACE(rule == FindRule::First ? "first" : "last");
        Store s({.find = rule});
        s.add(5);
        s.add(6);
        s.add(5);
        s.add(7);
        const int expected5 = rule == FindRule::First ? 1 : 3;
        EXPECT_EQ(s.store.find(5), expected5);
        EXPECT_EQ(s.store.find(6), 2);
        EXPECT_EQ(s.store.find(99), 0);
        EXPECT_EQ(s.store.find(-1), rule == FindRule::First ? 5 : 6);  // the spare records
        // With a test beside the number.
        s.store.at(1)->tag = "a";
        s.store.at(3)->tag = "b";
        EXPECT_EQ(s.store.find(5, [](const Rec& r) { return r.tag == "b"; }), 3);
        EXPECT_EQ(s.store.find(5, [](const Rec& r) { return r.tag == "a"; }), 1);
        EXPECT_EQ(s.store.find(5, [](const Rec& r) { return r.tag == "c"; }), 0);
        EXPECT_EQ(s.store.find(5, [](const Rec&) { return true; }), expected5);
    }
}

// The index answers what a search answers, through every way a number
// changes: an assignment of the number, of a whole record, a copy that is
// renumbered, an erase in the middle, the last spare record erased.
TEST(RecordStoreTest, TheIndexFollowsEveryChangeOfANumber) {
    for (const FindRule rule : {FindRule::First, FindRule::Last}) {
        Store s({.find = rule});
        const auto expectAsSearch = [&](const std::string& after) {
            std::set<int> numbers{-1, 0, 1, 2, 99, 10000, std::numeric_limits<int>::min()};
            for (int k : s.numbers()) numbers.insert(k);
            for (int k : numbers) EXPECT_EQ(s.store.find(k), s.searched(k)) << "number " << k << " after " << after;
            EXPECT_TRUE(s.store.indexInStep()) << after;
        };
        expectAsSearch("nothing");
        for (int k : {5, 6, 7, 8}) s.add(k);
        expectAsSearch("four records");
        s.store.at(4)->number = 6;
        expectAsSearch("a number given twice");
        *s.store.at(1) = *s.store.at(3);
        expectAsSearch("a record assigned");
        Rec copy = *s.store.at(3);
        copy.number = 44;
        expectAsSearch("a copy renumbered");
        EXPECT_EQ(static_cast<int>(copy.number), 44);
        s.store.erase(2);
        expectAsSearch("an erase in the middle");
        s.store.erase(s.store.held());
        expectAsSearch("the last spare record erased");
    }
}

TEST(RecordStoreTest, NumbersAscendingListsEachNumberOnce) {
    Store s;
    for (int k : {12, 3, 9999, 3, 10000, 7}) s.add(k);
    const auto list = [&](int upTo) {
        const auto span = s.store.numbersAscending(upTo);
        return std::vector<int>(span.begin(), span.end());
    };
    EXPECT_EQ(list(9999), (std::vector<int>{3, 7, 12, 9999}));
    EXPECT_EQ(list(10), (std::vector<int>{3, 7}));
    s.store.at(1)->number = 4;
    EXPECT_EQ(list(9999), (std::vector<int>{3, 4, 7, 9999}));
    s.store.erase(2);
    EXPECT_EQ(list(9999), (std::vector<int>{3, 4, 7, 9999}));
    s.store.erase(2);
    EXPECT_EQ(list(9999), (std::vector<int>{3, 4, 7}));
}

// ---------------------------------------------------------------- erasing

TEST(RecordStoreTest, EraseClosesTheGapAndCountsByTheOwnersRule) {
    // Four records in use (5 to 8), two spare ones, the first of them given 9.
    struct Case {
        EraseRule rule;
        int position;  // erased
        std::vector<int> numbers;
        int inUse;
    } cases[] = {
        {EraseRule::ByPosition, 2, {5, 7, 8, 9, -1}, 3},
        {EraseRule::ByNumber, 2, {5, 7, 8, 9, -1}, 3},
        {EraseRule::ByPosition, 6, {5, 6, 7, 8, 9}, 4},
        {EraseRule::ByNumber, 6, {5, 6, 7, 8, 9}, 4},
        // The spare record with a number: by its number it counted as in use.
        {EraseRule::ByPosition, 5, {5, 6, 7, 8, -1}, 4},
        {EraseRule::ByNumber, 5, {5, 6, 7, 8, -1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + (c.rule == EraseRule::ByNumber ? " by number" : " by position"));
        Store s({.erase = c.rule});
        for (int k : {5, 6, 7, 8}) s.add(k);
        s.store.at(5)->number = 9;
        s.store.erase(c.position);
        EXPECT_EQ(s.numbers(), c.numbers);
        EXPECT_EQ(s.store.inUse(), c.inUse);
        EXPECT_EQ(s.store.slots(), 6);
        EXPECT_TRUE(s.store.indexInStep());
    }
}

TEST(RecordStoreTest, TheLastRecordErasedReleasesTheArray) {
    Store s;
    s.add(1);
    s.add(2);
    s.store.erase(1);
    EXPECT_EQ(s.store.slots(), 3);
    s.store.erase(1);
    EXPECT_EQ(s.store.held(), 1);
    EXPECT_EQ(s.store.slots(), 3);
    s.store.erase(1);
    EXPECT_EQ(s.store.held(), 0);
    EXPECT_EQ(s.store.inUse(), 0);
    EXPECT_EQ(s.store.slots(), 0);
    EXPECT_EQ(s.store.find(-1), 0);
    EXPECT_TRUE(s.store.indexInStep());
    EXPECT_EQ(s.store.take(), 1);
    EXPECT_EQ(s.store.held(), 3);
}

TEST(RecordStoreTest, ARecordGivenBackIsTakenAgain) {
    Store s;
    EXPECT_EQ(s.add(4), 1);
    EXPECT_FALSE(s.store.lastInUseIsFree());
    const int p = s.store.take();
    EXPECT_TRUE(s.store.lastInUseIsFree());  // taken, no number yet
    s.store.giveBack();
    EXPECT_EQ(s.store.inUse(), 1);
    EXPECT_EQ(s.store.take(), p);
}

// ---------------------------------------------------------------- next numbers

TEST(RecordStoreTest, NextNumberFollowsTheOwnersRule) {
    const NextNumberRule modules{9999, 0}, routes{9999, 10000}, rainfiles{10000, 0};
    std::vector<int> all(9999);
    for (int k = 0; k < 9999; ++k) all[static_cast<std::size_t>(k)] = k + 1;
    struct Case {
        const char* what;
        NextNumberRule rule;
        std::vector<int> inUse;
        int next;
    } cases[] = {
        {"none", modules, {}, 1},
        {"after the largest", modules, {3, 7}, 8},
        {"the first gap past 9998", modules, {1, 2, 9999}, 3},
        {"duplicates count once", modules, {1, 1, 2, 9999}, 3},
        {"every number taken", modules, all, 10000},
        {"routes: none", routes, {}, 1},
        {"routes: after the largest", routes, {1, 5}, 6},
        {"routes: the first gap", routes, {1, 2, 9999}, 3},
        {"routes: every number taken", routes, all, 0},
        {"rainfiles: 9999 still raised", rainfiles, {1, 2, 9999}, 10000},
        {"rainfiles: the first gap past 9999", rainfiles, {1, 10000}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s({.next = c.rule});
        for (int k : c.inUse) s.add(k);
        EXPECT_EQ(s.store.nextNumber(), c.next);
    }
}

TEST(RecordStoreTest, NextNumberLooksAtTheRecordsInUseOnly) {
    Store s;
    s.add(3);
    s.store.at(3)->number = 50;  // a spare record with a number
    EXPECT_EQ(s.store.nextNumber(), 4);
    s.store.at(1)->number = 9999;
    s.store.at(2)->number = 1;  // the second spare record
    EXPECT_EQ(s.store.nextNumber(), 1);
    EXPECT_TRUE(s.store.inUseHolds(9999));
    EXPECT_FALSE(s.store.inUseHolds(50));
}

}  // namespace
}  // namespace qavo
