/*
 * Converts between the unit's fixed-width 8-bit text fields and QString, and offers small hex,
 * number, time and file helpers as free functions. Field readers stop at the first zero byte
 * within n bytes. Field writers first check that the text has an 8-bit form and fits, and only
 * then touch the field, so a failed write leaves it unchanged and is reported through a message
 * box. Number parsers fall back to a caller's default or clamp to int rather than fail. File
 * helpers wrap QFile, QDir and QFileInfo and answer false rather than report an error.
 */
#include "pages/stringutil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/prompt.h"

namespace {
const QString kAppName = QStringLiteral("Lumbra");

// Shared by both field writers; it only informs the user, and the false return is what callers act
// on.
void ShowLenError()
{
    CPrompt::MessageBox(nullptr, QStringLiteral("char Len error"), kAppName, CPrompt::Ok);
}

// The 8-bit form of text, or false when a character has none.
bool ToLatin1(const QString& text, QByteArray& out)
{
    // Checked per UTF-16 unit, so any character above 0xFF, including each half of a surrogate
    // pair, rejects the whole text before toLatin1 could turn it into some other byte.
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    out = text.toLatin1();
    return true;
}

QString FormatTime(const char* fmt)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // The arguments go in year, month, day, hour, minute, second, millisecond order, and both
    // formats passed in consume all seven in that order; 2:05:09 and 7 ms render as 02:05:09.007
    // or 020509007.
    return QString::asprintf(fmt, d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QString CharsToCString(const char* field, int n)
{
    if (!field || n <= 0)
        return QString();
    // Searching only n bytes means a field without a zero byte is taken whole and nothing past it
    // is read; a zero at byte 0 gives an empty text.
    const void* zero = std::memchr(field, 0, static_cast<std::size_t>(n));
    const int len = zero ? int(static_cast<const char*>(zero) - field) : n;
    return QString::fromLatin1(field, len);
}

QString CharsToCString(const std::uint8_t* field, int n)
{
    return CharsToCString(reinterpret_cast<const char*>(field), n);
}

QString CharsToShownText(const std::uint8_t* field, int n)
{
    QString text = CharsToCString(field, n);
    qsizetype len = text.size();
    // Only spaces at the end are cut, so a field of spaces only becomes empty.
    while (len > 0 && text.at(len - 1) == QLatin1Char(' '))
        --len;
    text.truncate(len);
    return text;
}

bool CStringToField(char* field, int n, const QString& text)
{
    QByteArray bytes;
    // Every check runs before any write, so a failure leaves the field untouched; n 0 with an
    // empty text passes and writes nothing.
    if (!field || n < 0 || !ToLatin1(text, bytes) || bytes.size() > n) {
        ShowLenError();
        return false;
    }
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The rest is padded with spaces: n 4 and "12" give '1', '2', ' ', ' '.
    std::memset(field + bytes.size(), ' ', static_cast<std::size_t>(n - bytes.size()));
    return true;
}

bool CStringToField(std::uint8_t* field, int n, const QString& text)
{
    return CStringToField(reinterpret_cast<char*>(field), n, text);
}

bool CStringToTerminatedField(char* field, int n, const QString& text)
{
    QByteArray bytes;
    // At least one byte must stay free for the terminator, so a text of exactly n bytes is refused
    // here though CStringToField takes it.
    if (!field || n <= 0 || !ToLatin1(text, bytes) || bytes.size() >= n) {
        ShowLenError();
        return false;
    }
    std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // n 5 and "ab" give 'a', 'b', ' ', ' ', 0.
    std::memset(field + bytes.size(), ' ', static_cast<std::size_t>(n - 1 - bytes.size()));
    field[n - 1] = 0;
    return true;
}

std::string GetTimeString() { return GetTimeCString().toStdString(); }
QString GetTimeCString() { return FormatTime("%d-%02d-%02d %02d:%02d:%02d.%03d"); }
QString GetTimeStamp() { return FormatTime("%d_%02d_%02d_%02d%02d%02d%03d"); }

std::string SwapHexPairs(const std::string& text)
{
    std::string out;
    // Walks the pairs from the end: "A1B2C3" has 3 pairs, taken from offsets 4, 2 and 0; with an
    // odd length the halved count leaves out the last character.
    for (std::size_t i = text.size() / 2; i > 0; --i)
        out += text.substr((i - 1) * 2, 2);
    return out;
}

std::string IntToHex(int value, int digits)
{
    // Zero is tested before the range test, which would otherwise return an empty string for it.
    if (digits == 0)
        return "00";
    if (digits < 1 || digits > 8)
        return std::string();
    char buf[16];
    // digits is a minimum width, not a cut: a negative value prints as its 32-bit two's
    // complement, so -1 with 2 digits gives "FFFFFFFF". buf holds up to 8 digits and the
    // terminator.
    std::snprintf(buf, sizeof buf, "%0*X", digits, static_cast<unsigned>(value));
    return buf;
}

int HexToInt(const char* text, int defaultValue)
{
    if (!text)
        return defaultValue;
    unsigned value = 0;
    // Empty text yields 0, not defaultValue. "1F" gives 1×16+15 = 31; with more than eight digits
    // only the low 32 bits remain, as the unsigned value wraps.
    for (const char* p = text; *p; ++p) {
        const int d = HexDigit(*p);
        if (d < 0)
            return defaultValue;
        value = value * 16u + static_cast<unsigned>(d);
    }
    return static_cast<int>(value);
}

std::string BytesToHex(const std::string& bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}

std::string HexToBytes(const std::string& hex)
{
    std::string out;
    // Each full pair becomes one byte. A lone last character is ignored, and a pair with a non-hex
    // character becomes byte 0, so "0A1" gives the single byte 0x0A.
    for (std::size_t i = 0; i + 2 <= hex.size(); i += 2)
        out += static_cast<char>(HexToInt(hex.substr(i, 2).c_str(), 0));
    return out;
}

int StringToInt(const std::string& text)
{
    errno = 0;
    // strtol skips leading white space, takes a sign and stops at the first non-digit; no digits
    // give 0. So "  42abc" reads 42, "abc" reads 0, and "99999999999" ends up as INT_MAX after the
    // clamp.
    const long v = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

int CStringToInt(const QString& text) { return StringToInt(CStringToStdString(text)); }
QString IntToCString(int value) { return QString::number(value); }

int DigitsToInt(const std::string& text, int defaultValue)
{
    for (char c : text) {
        // Signs and spaces count as non-digits here, so "-5" gives defaultValue; an all-digit text
        // too large for int still clamps to INT_MAX.
        if (c < '0' || c > '9')
            return defaultValue;
    }
    return StringToInt(text);
}

int CStringDigitsToInt(const QString& text, int defaultValue)
{
    return DigitsToInt(CStringToStdString(text), defaultValue);
}

int StringToIntInRange(const std::string& text, int min, int max, int defaultValue)
{
    const int v = StringToInt(text);
    // Text with no number reads as 0, so it passes whenever 0 lies in min..max.
    return v < min || v > max ? defaultValue : v;
}

std::string EmptyStringA(const std::string&) { return std::string(); }
std::string EmptyStringB(const std::string&) { return std::string(); }

std::string CStringToStdString(const QString& text)
{
    // Unlike the field writers, this does not refuse characters beyond Latin-1; they do not
    // survive the conversion.
    const QByteArray b = text.toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

QString StdStringToCString(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string CharsToStdString(const char* data, int length)
{
    return data && length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

char* StdStringToChars(const std::string& text)
{
    // The extra byte is room for the terminator, which memcpy copies along with the text.
    char* p = new char[text.size() + 1];
    std::memcpy(p, text.c_str(), text.size() + 1);
    return p;
}

QByteArray CStringToChars(const QString& text) { return text.toLatin1(); }
void DiscardCString(const QString&) {}
int ReturnZero() { return 0; }

QString BstrToCString(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

bool CreateFolderPath(const QString& path)
{
    // An existing folder answers false. Otherwise the answer is whether the folder exists after
    // mkpath, not mkpath's own result.
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

bool MakeFolderPath(QString& path)
{
    // The caller's string is changed in place.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QDir().mkpath(path);
}

bool MoveFileIfExists(const QString& from, const QString& to)
{
    // QFile::rename does not replace an existing file, so this fails when to already exists.
    return FileExists(from) && QFile::rename(from, to);
}

bool CopyFileOver(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile())
        return false;
    // QFile::copy does not overwrite, hence the removal first; if the copy then fails, the old
    // target is already gone.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

bool CreateFolder(const QString& path) { return !path.isEmpty() && QDir().mkdir(path); }

std::uint32_t GetFileSizeByName(const QString& path)
{
    const QFileInfo info(path);
    // Masked to the low 32 bits: a 5 GiB file reports 1 GiB.
    return info.isFile() ? static_cast<std::uint32_t>(info.size() & 0xFFFFFFFF) : 0;
}

bool DeleteFileByName(const QString& path) { return QFileInfo(path).isFile() && QFile::remove(path); }
bool RemoveFolder(const QString& path) { return !path.isEmpty() && QDir().rmdir(path); }

QString GetExeFolderByFind() { return GetExeFolder(); }
QString GetExeFolder() { return QCoreApplication::applicationDirPath(); }

QString ModeFolderFor(const QString& exeFolder, const QString& userDataFolder)
{
    const QString beside = exeFolder + QStringLiteral("/Mode");
    const QFileInfo mode(beside), exe(exeFolder);
    // An existing Mode must itself be a writable folder, and a missing one needs a writable
    // executable folder to be created in. A read-only executable folder without Mode and a user
    // data folder D give D/Mode; with an empty user data folder, the path beside the executable is
    // returned anyway.
    const bool bUsable = mode.exists() ? mode.isDir() && mode.isWritable() : exe.isDir() && exe.isWritable();
    return bUsable || userDataFolder.isEmpty() ? beside : userDataFolder + QStringLiteral("/Mode");
}

QString GetModeFolder()
{
    return ModeFolderFor(GetExeFolder(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

qint64 GetFolderSize(const QString& folder)
{
    qint64 total = 0;
    // Hidden files count and links are skipped; a missing folder sums to 0.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

bool CopyFolder(const QString& from, const QString& to)
{
    // canonicalFilePath is empty for a path that does not exist, which the next test catches.
    const QString src = QFileInfo(from).canonicalFilePath();
    if (src.isEmpty() || !QFileInfo(src).isDir())
        return false;
    // A target inside the source would be copied into itself for ever.
    const QString dst = QDir::cleanPath(QDir(to).absolutePath());
    if (dst == src || dst.startsWith(src + QLatin1Char('/')))
        return false;
    if (!QDir().mkpath(dst))
        return false;
    const QDir dir(src);
    bool ok = true;
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString target = dst + QLatin1Char('/') + info.fileName();
        if (info.isDir())
            ok = CopyFolder(info.filePath(), target) && ok;
        else
            ok = CopyFileOver(info.filePath(), target) && ok;
    }
    return ok;
}
