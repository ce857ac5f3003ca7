#pragma once

#include <QString>

// Files being written before they take their place: in a folder of the user's own (0700, under
// the user's runtime folder), never beside the target, so that an export killed half way leaves
// its rows where nobody else reads them, and the next start removes them.
namespace karvo::sheet {

// A new path in the private folder, made when missing, for a file of this process. Throws
// ExportError (naming TARGET) when the folder cannot be made or is not the user's alone.
QString scratchPathFor(const QString &target);

// FROM, a finished file of the private folder, becomes TO: renamed where both share a file
// system, else copied into TO's folder unnamed and named TO once complete. FROM is gone after
// it, whatever happens. Throws ExportError when TO cannot be written; a file at TO stays then.
void moveIntoPlace(const QString &from, const QString &to);

// Removes what processes that are no longer running left in the private folder.
void removeLeftoverScratch();

}  // namespace karvo::sheet
