/*
 * Defines the two globals and the bodies of File and CLog. g_fatalLog is defined before g_bigFile
 * because globals of one file are built in order of definition, and File's constructor reports a
 * failed allocation through that log. CLog fixes its file name when built but opens the file only
 * on the first Print, turning a relative name into a path in the documents folder at that moment.
 * Fatal goes through Print and then ends the process.
 */
#include "view/qz/qzLog.h"

#include "platform/AppPaths.h"

#include <QDir>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The log is made before the buffer, so the buffer's failure has somewhere to go.
CLog g_fatalLog(nullptr);
File g_bigFile;

File::File()
{
    m_buffer = static_cast<unsigned char *>(std::calloc(size_t(kBufferSize), 1));
    if (!m_buffer)
        g_fatalLog.Fatal("Unabled to create FileBuffer..(ErrCode:%d)", 0);
}

File::~File()
{
    if (m_handle) {
        std::fclose(m_handle);
        m_handle = nullptr;
        m_open = 0;
    }
    std::free(m_buffer);
}

CLog::CLog(const char *name)
{
    if (name) {
        std::snprintf(m_fileName, sizeof(m_fileName), "%s", name);
    } else {
        // Without a name, the month, day, hour and minute of construction, two digits each, give
        // an eight-digit name ending in ".log".
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(m_fileName, sizeof(m_fileName), "%m%d%H%M.log", &local);
    }
}

CLog::~CLog()
{
    if (m_handle)
        std::fclose(m_handle);
}

void CLog::Print(const char *format, ...)
{
    if (!m_enabled || !format)
        return;
    if (!m_handle) {
        // The folder is looked up only now: the log is built before main, and the program
        // folder may not be writable.
        if (m_fileName[0] != '/') {
            const QString folder = platform::DocumentsFolder();
            QDir().mkpath(folder);
            const QByteArray full =
                (folder + QLatin1Char('/') + QString::fromLocal8Bit(m_fileName)).toLocal8Bit();
            std::snprintf(m_fileName, sizeof(m_fileName), "%s", full.constData());
        }
        // "wt" empties an existing file. A failed open leaves m_handle null, so the next Print
        // tries again.
        m_handle = std::fopen(m_fileName, "wt");
        if (!m_handle)
            return;
    }
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::fprintf(m_handle, "%s\n", text);
    // Each line is flushed at once so it is on disk even if the program stops right after.
    std::fflush(m_handle);
}

void CLog::Fatal(const char *format, ...)
{
    if (m_enabled && format) {
        char text[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        Print("%s: %s", "", text);
    }
    // Ends the program even when the log is disabled or format is null.
    std::exit(1);
}
