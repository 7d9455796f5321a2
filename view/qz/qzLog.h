#pragma once
// File: the 10,000,000-byte buffer the program reserves at start (g_bigFile).
// CLog: a text log named after the local time, "%m%d%H%M.log", kept in the documents
// folder (platform::DocumentsFolder()); g_fatalLog reports the one fatal start-up error of
// the graphics layer and ends the program.

#include <cstdio>

class File {
public:
    static constexpr int kBufferSize = 10000000;

    // Reserves the zero-filled buffer; when that fails, g_fatalLog.Fatal ends the program.
    File();
    // Closes the handle if open and frees the buffer.
    virtual ~File();
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    const unsigned char *Buffer() const { return m_buffer; }

    int m_bufferSize = kBufferSize;
    unsigned char m_open = 0;
    FILE *m_handle = nullptr;
    unsigned char *m_buffer = nullptr;
};

class CLog {
public:
    // name: the file name (a relative name lives in the documents folder), or null for the
    // local time as "%m%d%H%M.log". No file is made before the first line.
    explicit CLog(const char *name);
    virtual ~CLog();
    CLog(const CLog &) = delete;
    CLog &operator=(const CLog &) = delete;

    // When enabled: opens (and empties) the file on first use, then writes the formatted
    // text (cut to 1024 chars) and a line feed. A file that cannot be opened gets nothing.
    void Print(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Writes ": " followed by the message through Print, then ends the program with exit
    // code 1.
    [[noreturn]] void Fatal(const char *format, ...) __attribute__((format(printf, 2, 3)));

    // The full path the log writes to.
    const char *FileName() const { return m_fileName; }

    int m_enabled = 1;
    FILE *m_handle = nullptr;
    char m_fileName[1024];
};

extern CLog g_fatalLog;
extern File g_bigFile;
