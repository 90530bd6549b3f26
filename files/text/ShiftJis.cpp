#include "files/text/ShiftJis.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace fermisim {

namespace {

// Qt resolves this name through ICU to the code page 932 table.
constexpr const char* ShiftJisName = "Shift_JIS";

constexpr char16_t ReplacementCharacter = u'\uFFFD';

// ICU's table swaps three control codes (U+001A <-> 0x7F, U+001C <-> 0x1A, U+007F <-> 0x1C)
// and substitutes U+001A for every invalid sequence. These bytes are never part of a
// double-byte character (trail bytes are 0x40..0x7E and 0x80..0xFC), so the text is cut
// at them and they pass one to one, as every other byte 0x00..0x7F does.
constexpr std::array<char, 3> SwappedControls{'\x1A', '\x1C', '\x7F'};

bool IsSwappedControl(char16_t c)
{
    return c < 0x80 && std::find(SwappedControls.begin(), SwappedControls.end(), static_cast<char>(c)) != SwappedControls.end();
}

// Characters that input methods on Linux type for the full-width forms code page 932
// holds: the file gets the full-width form's bytes.
struct FullWidthForm {
    char16_t typed;
    char16_t stored;
};
constexpr std::array<FullWidthForm, 7> FullWidthForms{{
    {u'\u301C', u'\uFF5E'}, // wave dash -> full-width tilde, 0x8160
    {u'\u2212', u'\uFF0D'}, // minus sign -> full-width hyphen-minus, 0x817C
    {u'\u2016', u'\u2225'}, // double vertical line -> parallel to, 0x8161
    {u'\u00AC', u'\uFFE2'}, // not sign -> full-width not sign, 0x81CA
    {u'\u2014', u'\u2015'}, // em dash -> horizontal bar, 0x815C
    {u'\u00A2', u'\uFFE0'}, // cent sign -> full-width cent sign, 0x8191
    {u'\u00A3', u'\uFFE1'}, // pound sign -> full-width pound sign, 0x8192
}};

QString WithFullWidthForms(QString text)
{
    for (const FullWidthForm& form : FullWidthForms)
        text.replace(QChar(form.typed), QChar(form.stored));
    return text;
}

// A piece without the swapped control codes; false when a character has no form.
bool EncodePiece(QStringView piece, std::string& bytes)
{
    QStringEncoder encoder(ShiftJisName);
    const QByteArray encoded = encoder.encode(piece);
    if (encoder.hasError())
        return false;
    bytes.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return true;
}

// ICU silently drops a lead byte left at the very end. A line feed appended behind the
// piece turns such a lead byte into an invalid sequence; the piece holds none of the
// swapped control bytes, so every U+001A decoded is a substitution. The decoder keeps no
// state between pieces (Stateless), so one serves all pieces of a text.
QString DecodePiece(QStringDecoder& decoder, std::string_view piece)
{
    QByteArray bytes(piece.data(), static_cast<qsizetype>(piece.size()));
    bytes.append('\n');
    QString text = decoder.decode(bytes);
    text.chop(1);
    text.replace(QChar(u'\x1A'), QChar(ReplacementCharacter));
    return text;
}

// Invalid UTF-8 becomes U+FFFD, which has no Shift-JIS form. A byte-order mark at the
// start is a character of the text like any other (QString::fromUtf8 would drop it, and
// a save would then silently change the text).
QString ToQString(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

std::optional<std::string> EncodeShiftJis(std::string_view text)
{
    const QString characters = WithFullWidthForms(ToQString(text));
    std::string bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= characters.size(); ++i) {
        if (i < characters.size() && !IsSwappedControl(characters.at(i).unicode()))
            continue;
        if (!EncodePiece(QStringView(characters).mid(start, i - start), bytes))
            return std::nullopt;
        if (i < characters.size())
            bytes += static_cast<char>(characters.at(i).unicode());
        start = i + 1;
    }
    return bytes;
}

std::string FirstCharacterWithoutShiftJis(std::string_view text)
{
    const QString characters = ToQString(text);
    for (qsizetype i = 0; i < characters.size();) {
        const qsizetype length = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        const std::string character = characters.mid(i, length).toStdString();
        if (!EncodeShiftJis(character))
            return character;
        i += length;
    }
    return {};
}

std::string DecodeShiftJis(std::string_view bytes)
{
    QString text;
    QStringDecoder decoder(ShiftJisName, QStringDecoder::Flag::Stateless);
    std::size_t start = 0;
    for (;;) {
        const std::size_t control = bytes.find_first_of(std::string_view(SwappedControls.data(), SwappedControls.size()), start);
        text += DecodePiece(decoder, bytes.substr(start, control == std::string_view::npos ? control : control - start));
        if (control == std::string_view::npos)
            break;
        text += QChar(static_cast<char16_t>(bytes[control]));
        start = control + 1;
    }
    return text.toStdString();
}

std::string DecodeAfterBytes(std::string_view rawLine, std::size_t byteCount)
{
    return rawLine.size() > byteCount ? DecodeShiftJis(rawLine.substr(byteCount)) : std::string();
}

} // namespace fermisim
