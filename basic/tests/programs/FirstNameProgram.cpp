// A fresh process: the first texts interned get ids 1, 2, 3 and "" its own.
#include <cstdio>

#include "cName.h"

int main()
{
    cName a("first"), b("second"), again("first"), empty(""), upper("FIRST");
    std::printf("ids %d %d %d %d %d\n", a.GetId(), b.GetId(), again.GetId(), empty.GetId(), upper.GetId());
    return 0;
}
