// A walk over what another program may change meanwhile ends on anything it does not expect,
// and after a bound no sound source reaches.

#include "platform/enumeration.h"

#include <gtest/gtest.h>

namespace {

// A key as a store of values that another program may delete while it is walked: every index
// after the deletion answers the same error, as the system answers for a deleted key.
struct FakeKey {
    std::size_t values = 3;
    std::size_t deletedAfter = 1000;  // indices answered before the key goes
    std::size_t tooLong = 1000;       // the index whose value does not fit
    enum class Answer { Item, MoreData, NoMoreItems, KeyDeleted };
    Answer At(std::size_t index) const {
        if (index >= deletedAfter) {
            return Answer::KeyDeleted;
        }
        if (index >= values) {
            return Answer::NoMoreItems;
        }
        return index == tooLong ? Answer::MoreData : Answer::Item;
    }
};

EnumStep StepFor(FakeKey::Answer answer) {
    switch (answer) {
        case FakeKey::Answer::Item:
            return EnumStep::Item;
        case FakeKey::Answer::MoreData:
            return EnumStep::Skipped;
        default:
            return EnumStep::End;
    }
}

}  // namespace

TEST(Enumeration, EndsOnAnyAnswerItDoesNotExpectAndAtItsBound) {
    struct Case {
        const char* what;
        FakeKey key;
        std::size_t taken;  // items taken
        std::size_t asked;  // indices asked
    };
    constexpr std::size_t kLimit = 100;
    const Case cases[] = {
        {"three values", {3}, 3, 4},
        {"the key deleted after the first", {3, 1}, 1, 2},
        {"a value too long is passed over", {3, 1000, 1}, 2, 4},
        {"an empty key", {0}, 0, 1},
        {"more values than any sound key holds", {1'000'000}, kLimit, kLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t taken = 0;
        const std::size_t asked = EnumerateIndices(kLimit, [&](std::size_t index) {
            const EnumStep step = StepFor(c.key.At(index));
            taken += step == EnumStep::Item;
            return step;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(taken, c.taken);
    }
}
