/*
 * Reset rebuilds four parts but leaves MainWindow; app() makes the one context on first use.
 */
#include "model/AppContext.h"

namespace model {

void AppContext::Reset()
{
    Doc = Document();
    Sign = SignSettings();
    Requests = SendRequests();
    Inserts = InsertChoices();
}

AppContext &app()
{
    static AppContext context;
    return context;
}

} // namespace model
