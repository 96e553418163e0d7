#pragma once

#include <wx/string.h>

class BackupDocument;

// Writes `document` to `path` without ever leaving a damaged file: the bytes go into a
// temporary file in the same directory, which is flushed to disk and then renamed over
// the file (a symbolic link is followed, so the link stays). An existing file's
// permissions are kept; a new file gets the usual permissions for the user's umask.
// On any failure the file at `path` is as it was, the temporary file is removed and the
// result is false.
bool SaveDocumentSafely(BackupDocument& document, const wxString& path);
