#pragma once

#include <QString>
#include <QStringList>

namespace maintenance {

// Whether two folders are the same or one lies inside the other (after resolving "..", links and a missing
// closing separator): copying one over the other would destroy what is being copied.
bool foldersOverlap(const QString &a, const QString &b);

// Files of a data folder that belong to the running engine, not to the data: the lock files and the journals.
// They are neither copied nor replaced, so a restore never splits the locks of a running program.
bool isEngineFile(const QString &fileName);

// Makes the plain files of `target` those of `source` (sub-folders are neither copied nor touched; engine files
// and the names in `skip` are left out on both sides), plus `extraFiles` copied in under their own names.
// Everything is first copied into a staging folder inside `target`; only when every copy is complete do the
// new files take the old ones' places, so a copy that fails part-way (a file another workstation holds, a full
// disk) leaves `target` as it was. False with the reason.
bool replaceFolderFiles(const QString &source, const QString &target, const QStringList &extraFiles,
                        const QStringList &skip, QString *error);

// Copies a file under a temporary name beside `target` and then renames it over `target`: the target is
// either the old file or the complete new one.
bool copyFileOver(const QString &source, const QString &target, QString *error);

} // namespace maintenance
