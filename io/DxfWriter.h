#pragma once
// C_DXF: one DXF file of the R12 generation (AC1009) holding two-dimensional closed polylines
// only: a minimal header section and an entities section. Every group code and value stands on
// a line of its own, lines end in "\r\n" and the last line ("EOF") has none. Floats are printed
// like a default C++ stream in the "C" locale (six significant digits: 12.5, 0.05, 1.5e+07).
// The bytes go through the safe writer: the target is replaced only by a complete file, and
// Close answers whether that happened.
//
// Header written by Open (group code, value):
//   0 SECTION / 2 HEADER / 9 $ACADVER / 1 AC1009 / 9 $INSBASE / 10 0 / 20 0 / 30 0 / 0 ENDSEC /
//   0 SECTION / 2 ENTITIES
// One polyline (layer L, thickness T):
//   0 POLYLINE / 8 L / 39 T / 100 AcDb2dPolyline / 66 1 / 10 0 / 20 0 / 30 0 / 70 1
//   then per point: 0 VERTEX / 8 L / 100 AcDb2dVertex / 10 x / 20 y / 30 0
//   and 0 SEQEND
// End written by Close (or the destructor): 0 ENDSEC / 0 EOF

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class SafeFileWriter;
}

namespace io {

// A float as a default C++ output stream prints it, in the "C" locale.
std::string DxfNumber(double v);

class C_DXF {
public:
    // No file yet; closed.
    C_DXF();
    // When still open, ends and commits the file as Close does.
    ~C_DXF();
    C_DXF(const C_DXF &) = delete;
    C_DXF &operator=(const C_DXF &) = delete;

    // Does nothing unless closed. Starts the file at path (the old file stays until Close
    // succeeds) and writes the header. Answers false when the file cannot be created; the
    // writer is then open but failed, and Close answers false.
    bool Open(const QString &path);
    // Takes equally long, non-empty lists of x and y; writes one closed polyline on layer
    // layer with thickness thickness. Answers false and writes nothing for mismatched or empty
    // lists, or when the writer is not open.
    bool AddPolyline(const std::vector<float> &x, const std::vector<float> &y, float thickness, int layer);
    // When open: writes the end, completes the file and closes. Answers true when the file is
    // complete at its path; false after any failed write or commit, or when Open was never
    // called. A second Close writes nothing and answers the same.
    bool Close();
    // English detail of the last failure, for the log.
    QString ErrorString() const { return m_error; }

private:
    void Put(const std::string &line);

    std::unique_ptr<platform::SafeFileWriter> m_file;
    std::string m_buffer;
    QString m_error;
    bool m_closed = true;
    bool m_ok = false;
};

} // namespace io
