#pragma once
// Writing a whole file in one step: the bytes go to a temporary file beside it, which takes
// the file's place only once every byte is written, so a failed write leaves the file as it
// was (or absent).

#include <QString>

class QByteArray;

namespace fermisim {

// Writes the bytes as the whole content of the file at path. Returns an empty text on
// success, else the cause as the file system tells it.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace fermisim
