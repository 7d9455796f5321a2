/*
 * Collects DXF group lines in a string buffer and hands them in large pieces to a SafeFileWriter,
 * which replaces the target only on Commit. m_closed gates the call order Open, AddPolyline...,
 * Close. m_ok latches the first failure: once it is false, Put stops writing and Close skips the
 * final write and commit.
 */
#include "io/DxfWriter.h"

#include "platform/SafeFile.h"

#include <charconv>

namespace io {

namespace {
constexpr size_t kChunk = size_t(1) << 16;
}

std::string DxfNumber(double v)
{
    char t[64];
    // std::to_chars ignores the locale, so the decimal separator is always '.'; 64 chars hold any
    // general-format double at precision 6.
    return std::string(t, std::to_chars(t, t + sizeof t, v, std::chars_format::general, 6).ptr);
}

C_DXF::C_DXF() = default;

C_DXF::~C_DXF()
{
    Close();
}

void C_DXF::Put(const std::string &line)
{
    m_buffer += line;
    m_buffer += "\r\n";
    // Once a write has failed, the short-circuit skips further writes; the buffer is dropped
    // either way so memory stays near 64 KiB.
    if (m_buffer.size() >= kChunk && m_file) {
        m_ok = m_ok && m_file->Write(m_buffer.data(), int64_t(m_buffer.size()));
        m_buffer.clear();
    }
}

bool C_DXF::Open(const QString &path)
{
    // A second Open while open keeps the current file and answers its state.
    if (!m_closed)
        return m_ok;
    m_closed = false;
    m_buffer.clear();
    m_error.clear();
    m_file = std::make_unique<platform::SafeFileWriter>(path);
    // After a failed open the header still goes to the buffer, but Put never writes it, and Close
    // answers false.
    m_ok = m_file->Open();
    if (!m_ok)
        m_error = m_file->ErrorString();
    for (const char *line :
         {"0",  "SECTION", "2",  "HEADER", "9", "$ACADVER", "1", "AC1009",  "9", "$INSBASE", "10", "0",
          "20", "0",       "30", "0",      "0", "ENDSEC",   "0", "SECTION", "2", "ENTITIES"})
        Put(line);
    return m_ok;
}

bool C_DXF::AddPolyline(const std::vector<float> &x, const std::vector<float> &y, float thickness, int layer)
{
    if (m_closed || x.empty() || x.size() != y.size())
        return false;
    const std::string l = std::to_string(layer);
    for (const std::string &line :
         {std::string("0"), std::string("POLYLINE"), std::string("8"), l, std::string("39"),
          DxfNumber(thickness), std::string("100"), std::string("AcDb2dPolyline"), std::string("66"),
          std::string("1"), std::string("10"), std::string("0"), std::string("20"), std::string("0"),
          std::string("30"), std::string("0"), std::string("70"), std::string("1")})
        Put(line);
    for (size_t i = 0; i < x.size(); ++i) {
        Put("0");
        Put("VERTEX");
        Put("8");
        Put(l);
        Put("100");
        Put("AcDb2dVertex");
        Put("10");
        Put(DxfNumber(x[i]));
        Put("20");
        Put(DxfNumber(y[i]));
        Put("30");
        Put("0");
    }
    Put("0");
    Put("SEQEND");
    return true;
}

bool C_DXF::Close()
{
    if (m_closed)
        return m_ok;
    m_closed = true;
    Put("0");
    Put("ENDSEC");
    Put("0");
    m_buffer += "EOF"; // the last line has no line end
    if (m_ok) {
        // The rest of the buffer is written and committed only if nothing failed before; m_file is
        // then released, so a later Close or the destructor does nothing more.
        m_ok = m_file->Write(m_buffer.data(), int64_t(m_buffer.size())) && m_file->Commit();
        if (!m_ok)
            m_error = m_file->ErrorString();
    }
    m_buffer.clear();
    m_file.reset();
    return m_ok;
}

} // namespace io
