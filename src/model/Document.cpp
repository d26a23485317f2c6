#include "model/Document.h"

namespace model {

Document::Document() = default;

void Document::RebuildCodeString() { CodeString = Module1::CodeStringOf(Items, LastItem); }

} // namespace model
