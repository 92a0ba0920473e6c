/*
 * Keeps the mode files of one kind that live in a folder. List scans the folder into m_names and
 * remembers which folder it read. The chosen file is held by name, so it stays chosen across
 * relisting as long as it is still there. Load and Delete build their paths from the folder of the
 * last List, while Save uses the current Folder(). Only names that carry the kind's extension and
 * pass CheckFileName are listed, loaded or deleted. Reads, writes and deletes go ahead only on a
 * plain file.
 */
#include "pages/modefilestore.h"

#include "pages/stringutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QWidget>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "pages/okcanceldlg.h"
#include "pages/uitext.h"
#include "platform/prompt.h"

namespace {
const QString kAppName = QStringLiteral("Lumbra");
const QString kWriteError = QStringLiteral("ModeFile Write Error");
const QString kReadError = QStringLiteral("File read Error");

// isFile follows links, so links have to be ruled out separately.
bool IsPlainFile(const QFileInfo& info)
{
    return info.isFile() && !info.isSymLink();
}

// Up to nMax bytes of the file at path, only when the file opened is a plain
// file (not a link to one). What is opened is checked, not what a look at the
// path saw a moment earlier: a FIFO or device put there in between would
// block the UI thread in open or read.
bool ReadPlainFile(const QString& path, qint64 nMax, QByteArray& data)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO from stalling it.
    // fstat then checks the file that was actually opened.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile file;
    struct stat st {};
    const bool bOk = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                     && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // QFile owns the descriptor only after its open has succeeded, so every failure before that
    // point closes the descriptor here.
    if (!bOk) {
        ::close(fd);
        return false;
    }
#else
    QFile file(path);
    if (!IsPlainFile(QFileInfo(path)) || !file.open(QIODevice::ReadOnly))
        return false;
#endif
    // Load asks for one byte more than the expected size so that an oversized file is caught. With
    // a size of 512, a 600-byte file returns 513 bytes and fails the size check.
    data = file.read(nMax);
    return file.error() == QFileDevice::NoError;
}
} // namespace

CModeFileStore::CModeFileStore(SKind kind)
    : m_kind(std::move(kind))
{
}

// An empty result means the name is valid; otherwise the result is the message to show. For
// example, "" and ".x" fail, and "a/b" fails on the '/'.
QString CModeFileStore::CheckFileName(const QString& name)
{
    const QString bad = QStringLiteral("The file name is not valid. Enter one plain name of at most 20 characters, "
                                       "not starting with '.', without '/', '\\', ':', '*', '?' or control "
                                       "characters.");
    if (name.isEmpty() || name.size() > kMaxNameLen || name.startsWith(QLatin1Char('.')))
        return bad;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c.unicode() < 0x20 || c.unicode() == 0x7F
            || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return bad;
    }
    return QString();
}

// Cuts the name at its last dot, so "a.b.ext" shows as "a.b". With no dot, lastIndexOf gives −1
// and left keeps the whole name.
QString CModeFileStore::ShownName(const QString& fileName)
{
    return fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
}

QString CModeFileStore::Folder() const
{
    if (!m_strFolderOverride.isEmpty())
        return m_strFolderOverride;
    return GetModeFolder();
}

int CModeFileStore::List()
{
    m_strListFolder = Folder();
    m_names.clear();
    const QDir dir(m_strListFolder);
    if (dir.exists()) {
        // Hidden files are listed, but any name starting with '.' then fails CheckFileName. The
        // list is sorted by name and cut off at nMaxFiles when that value is positive.
        const QFileInfoList found = dir.entryInfoList({QStringLiteral("*") + m_kind.strExt},
                                                      QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& info : found) {
            if (m_kind.nMaxFiles > 0 && m_names.size() >= m_kind.nMaxFiles)
                break;
            const QString name = info.fileName();
            if (IsPlainFile(info) && name.endsWith(m_kind.strExt)
                && CheckFileName(name.chopped(m_kind.strExt.size())).isEmpty())
                m_names.append(name);
        }
    }
    // A chosen file that is no longer listed is dropped, so SelectedRow returns −1.
    if (!m_names.contains(m_strSelName))
        m_strSelName.clear();
    return Count();
}

void CModeFileStore::Select(int nRow)
{
    if (nRow >= 0 && nRow < Count())
        m_strSelName = m_names[nRow];
}

int CModeFileStore::SelectedRow() const
{
    return m_strSelName.isEmpty() ? -1 : int(m_names.indexOf(m_strSelName));
}

QString CModeFileStore::PathOf(const QString& fileName) const
{
    // An empty path means the name is refused. The path is joined to the folder of the last
    // listing, not to Folder(), so it matches what the rows show.
    if (!fileName.endsWith(m_kind.strExt)
        || !CheckFileName(fileName.chopped(m_kind.strExt.size())).isEmpty())
        return QString();
    return m_strListFolder + QLatin1Char('/') + fileName;
}

bool CModeFileStore::Save(QWidget* pParent, const QString& typed, const std::function<void(CByteWriter&)>& fnWrite)
{
    // A name that is empty after trimming returns false without showing a message.
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return false;
    const QString why = CheckFileName(name);
    if (!why.isEmpty()) {
        CPrompt::MessageBox(pParent, why, UiText(13, 16), CPrompt::Ok);
        return false;
    }
    const QString folder = Folder();
    const QString fileName = name + m_kind.strExt;
    const QString path = folder + QLatin1Char('/') + fileName;
    // Asked from what is on disk now, not from the last listing.
    const QFileInfo info(path);
    // isSymLink covers a dangling link, which exists() reports as absent.
    if (info.exists() || info.isSymLink()) {
        if (!IsPlainFile(info)) {
            CPrompt::MessageBox(pParent, kWriteError, kAppName, CPrompt::Ok);
            return false;
        }
        const QString question = UiText(13, 15) + fileName + QLatin1Char('?');
        if (CPrompt::MessageBox(pParent, question, UiText(13, 16), CPrompt::YesNo) != CPrompt::IdYes)
            return false;
    }
    CByteWriter ar;
    // The data is produced before the folder is created or any file is opened.
    fnWrite(ar);
    const std::vector<std::uint8_t>& bytes = ar.Data();
    bool bOk = QFileInfo(folder).isDir() || (m_kind.bCreateFolder && QDir().mkpath(folder));
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write,
    // or cancelWriting, therefore leaves an existing file as it was.
    QSaveFile file(path);
    bOk = bOk && file.open(QIODevice::WriteOnly);
    if (bOk)
        bOk = file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
    if (bOk)
        bOk = file.commit();
    else
        file.cancelWriting();
    if (!bOk) {
        CPrompt::MessageBox(pParent, kWriteError, kAppName, CPrompt::Ok);
        return false;
    }
    return true;
}

bool CModeFileStore::Load(QWidget* pParent, const std::function<bool(CByteReader&)>& fnRead)
{
    if (m_strSelName.isEmpty()) {
        CPrompt::MessageBox(pParent, UiText(13, 12), UiText(13, 3), CPrompt::Ok);
        return false;
    }
    if (CPrompt::MessageBox(pParent, UiText(13, 13), UiText(13, 14), CPrompt::YesNo) != CPrompt::IdYes)
        return false;
    // Read whole and checked before anything changes: a short, long or odd
    // file leaves the model as it was.
    const QString path = PathOf(m_strSelName);
    QByteArray data;
    // A bad name, a non-plain file or a size other than nFileSize each stops before fnRead runs. A
    // false from fnRead itself also shows the read error.
    bool bOk = !path.isEmpty() && ReadPlainFile(path, m_kind.nFileSize + 1, data);
    bOk = bOk && data.size() == m_kind.nFileSize;
    if (bOk) {
        CByteReader ar(data.constData(), std::size_t(data.size()));
        bOk = fnRead(ar);
    }
    if (!bOk)
        CPrompt::MessageBox(pParent, kReadError, kAppName, CPrompt::Ok);
    return bOk;
}

bool CModeFileStore::Delete(QWidget* pParent, int nRow)
{
    if (nRow < 0 || nRow >= Count())
        return false;
    const QString fileName = m_names[nRow];
    // The prompt's texts are fixed, whatever the language of the UI texts.
    COkCancelDlg dlg(pParent ? pParent->window() : nullptr);
    dlg.SetText(QStringLiteral("删除模式"), QStringLiteral("确定删除") + ShownName(fileName) + QLatin1Char('?'));
    dlg.DoModal();
    if (gConfirmDelete != 1)
        return false;
    // Exactly the listed file, and only while it is still a plain file in the folder.
    const QString path = PathOf(fileName);
    // True is returned once the delete is confirmed, even if the file was already gone or was not
    // a plain file, so the caller relists.
    if (!path.isEmpty() && IsPlainFile(QFileInfo(path)))
        QFile::remove(path);
    return true;
}
