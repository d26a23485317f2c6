#pragma once
// Short forms of the application context's parts for the tests (the
// program's own code is handed its parts instead).

#include "model/AppContext.h"

inline model::Document &doc() { return model::app().Doc; }
inline model::SignSettings &sign() { return model::app().Sign; }
inline model::SendRequests &requests() { return model::app().Requests; }
inline model::InsertChoices &inserts() { return model::app().Inserts; }
