/*
 * Builds the shared session on first call and keeps it.
 */
#include "document/designsession.h"

namespace zv::document {

DesignSession &session()
{
    static DesignSession s;
    return s;
}

} // namespace zv::document
