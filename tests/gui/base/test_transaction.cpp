#include "gui/base/transaction.h"

#include "gui/base/testtemp.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

void Put(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// A window opened from another keeps working files of its own: its OK
// hands them on, so that the parent's Cancel still puts them back, a file
// the child made included; one the parent kept itself goes back to the
// parent's start.
TEST(TransactionFiles, AChildsOkLeavesItsFilesToTheParentsRollBack)
{
    TempDir dir;
    const fs::path kept = dir.path() / "kept.dat", made = dir.path() / "made.dat", shared = dir.path() / "shared.dat";
    Put(kept, "kept before");
    Put(shared, "shared before");
    Transaction parent({shared});
    Put(shared, "shared by the parent");
    {
        Transaction child({kept, made, shared});
        Put(kept, "kept by the child");
        Put(made, "made by the child");
        Put(shared, "shared by the child");
        child.commit();
    }
    EXPECT_EQ(TempDir::read(kept), "kept by the child");
    parent.rollBack();
    EXPECT_EQ(TempDir::read(kept), "kept before");
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(TempDir::read(shared), "shared before");
}

// The outermost OK keeps what its children handed on.
TEST(TransactionFiles, TheParentsOkKeepsWhatTheChildCommitted)
{
    TempDir dir;
    const fs::path made = dir.path() / "made.dat";
    Transaction parent;
    {
        Transaction child({made});
        Put(made, "made by the child");
        child.commit();
    }
    parent.commit();
    EXPECT_EQ(TempDir::read(made), "made by the child");
}
