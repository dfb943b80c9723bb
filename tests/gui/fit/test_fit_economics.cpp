// The economics windows, kept apart from the zone windows' headers.
#include "fitcheck.h"

#include "gui/mainwin/economics.h"

namespace korvelt::testing {

TEST_F(FitTest, EconomicsWindows)
{
    OpenSample();
    Check<Economicsform>("economics");
    Check<Demandcharge>("demand charges");
}

}  // namespace korvelt::testing
