#pragma once

// Inside the client layer of fbclient.h only: its code is in two files, fbclient.cpp
// (errors, account, trace, attachment, transaction, code page 932 texts) and
// fbquery.cpp (the query, its statement text and timestamps), which share these.

#include "qclink/fbclient.h"

#include <ibase.h>

namespace zv::qclink::clientcall {

// Whether the status vector of a client call holds an error.
bool failed(const ISC_STATUS *status);
// Throws the status vector's error as a DatabaseError: the client library's status
// texts, its codes and its SQL code.
[[noreturn]] void throwStatus(const ISC_STATUS *status);
// The same for a call on the database at `path`: a server fault of a server path gets
// the Japanese message naming the server and the folder (Database).
[[noreturn]] void throwStatus(const ISC_STATUS *status, const QString &path);
// Throws when the status vector holds an error.
void check(const ISC_STATUS *status);
void check(const ISC_STATUS *status, const QString &path);
// The sink installed by setDbTraceSink, or nullptr.
DbTraceSink *traceSink();

} // namespace zv::qclink::clientcall
