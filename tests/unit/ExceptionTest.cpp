// The program's errors copy as the library's do: without allocating, so without throwing,
// and every copy keeps the message after the original is gone.

#include "common/Date.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

static_assert(std::is_nothrow_copy_constructible_v<EConvertError> &&
              std::is_nothrow_copy_assignable_v<EConvertError>);

TEST(ExceptionTest, CopiesShareTheMessageAndOutliveTheOriginal) {
    std::optional<EConvertError> Original(std::in_place, "velmo.ini に書き込めません");
    const EConvertError Copy = *Original;
    EConvertError Assigned("another");
    Assigned = *Original;
    const Exception& Base = Copy;
    const Exception Sliced = Base;
    Original.reset();
    EXPECT_STREQ(Copy.what(), "velmo.ini に書き込めません");
    EXPECT_STREQ(Assigned.what(), "velmo.ini に書き込めません");
    // One message for all: a copy allocates nothing.
    EXPECT_EQ(Copy.what(), Assigned.what());
    EXPECT_EQ(Copy.what(), Sliced.what());
}

} // namespace
