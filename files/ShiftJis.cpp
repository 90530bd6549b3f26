#include "files/ShiftJis.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace fermisim {

namespace {

// Qt resolves this name through ICU to the code page 932 table.
constexpr const char* ShiftJisName = "Shift_JIS";

constexpr char16_t Substitute = u'\x1A';
constexpr char16_t ReplacementCharacter = u'\uFFFD';

// ICU substitutes U+001A for every invalid sequence and silently drops a lead byte left
// at the very end. A line feed appended behind the piece turns such a lead byte into an
// invalid sequence too; the piece itself holds no 0x1A byte, so every U+001A decoded is
// a substitution.
QString DecodePieceWithoutSub(std::string_view piece)
{
    QByteArray bytes(piece.data(), static_cast<qsizetype>(piece.size()));
    bytes.append('\n');
    QStringDecoder decoder(ShiftJisName, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    text.chop(1);
    text.replace(QChar(Substitute), QChar(ReplacementCharacter));
    return text;
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<std::string> EncodeShiftJis(std::string_view text)
{
    QStringEncoder encoder(ShiftJisName);
    const QByteArray bytes = encoder.encode(ToQString(text));
    if (encoder.hasError())
        return std::nullopt;
    return bytes.toStdString();
}

std::string FirstCharacterWithoutShiftJis(std::string_view text)
{
    const QString characters = ToQString(text);
    for (qsizetype i = 0; i < characters.size();) {
        const qsizetype length = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        const QString character = characters.mid(i, length);
        QStringEncoder encoder(ShiftJisName);
        // encode() is lazy: the conversion, and so the error, happens on the way to bytes.
        const QByteArray bytes = encoder.encode(character);
        if (encoder.hasError())
            return character.toStdString();
        i += length;
    }
    return {};
}

std::string DecodeShiftJis(std::string_view bytes)
{
    QString text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t sub = bytes.find('\x1A', start);
        text += DecodePieceWithoutSub(bytes.substr(start, sub == std::string_view::npos ? sub : sub - start));
        if (sub == std::string_view::npos)
            break;
        text += QChar(Substitute);
        start = sub + 1;
    }
    return text.toStdString();
}

std::string DecodeAfterBytes(std::string_view rawLine, std::size_t byteCount)
{
    return rawLine.size() > byteCount ? DecodeShiftJis(rawLine.substr(byteCount)) : std::string();
}

} // namespace fermisim
