/*
 * Gives the one process-wide book link, built on the first call.
 */
#include "books/cBookGameLink.h"

cBookGameLink& BookGameLink()
{
    static cBookGameLink link;
    return link;
}
