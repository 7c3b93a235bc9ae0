// The registration of the document search, query, list and browse windows under a kind's window names; the
// windows themselves are in docseek.cpp, docquery.cpp, doclist.cpp and docbrowse.cpp.

#include "documents/docsearchwindows.h"

namespace documents {

void registerDocumentSearchWindows(DocKind kind)
{
    const DocSpec &spec = docSpec(kind);
    if (!spec.seekWindow.isEmpty() && !spec.seekElsewhere)
        framework::registerWindow(spec.seekWindow, [kind] { return new docseek(kind); });
    if (!spec.queryWindow.isEmpty())
        framework::registerWindow(spec.queryWindow, [kind] { return new docquery(kind); });
    if (!spec.listWindow.isEmpty())
        framework::registerWindow(spec.listWindow, [kind] { return new doclist(kind, docSpec(kind).listFormSet); });
    framework::registerWindow(spec.browseWindow, [kind] { return new docbrowse(kind); });
}

} // namespace documents
