// The DXF writer against golden bytes built here.
#include "io/DxfWriter.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using io::C_DXF;

namespace {

// Each line ends with CRLF, the last one included, so kEnd is spelled out by hand: a file must
// stop right after "EOF" with no line break.
QByteArray Lines(std::initializer_list<const char *> lines)
{
    QByteArray b;
    for (const char *l : lines)
        b += QByteArray(l) + "\r\n";
    return b;
}

// Every file begins with these 22 lines: the header section with its version and insertion base,
// then the opening of the ENTITIES section.
const QByteArray kHead =
    Lines({"0",  "SECTION", "2",  "HEADER", "9", "$ACADVER", "1", "AC1009",  "9", "$INSBASE", "10", "0",
           "20", "0",       "30", "0",      "0", "ENDSEC",   "0", "SECTION", "2", "ENTITIES"});
const QByteArray kEnd = "0\r\nENDSEC\r\n0\r\nEOF";

// One vertex on layer "0" at z 0; x and y are passed as the text the writer is expected to print.
QByteArray Vertex(const char *x, const char *y)
{
    return Lines({"0", "VERTEX", "8", "0", "100", "AcDb2dVertex", "10", x, "20", y, "30", "0"});
}

// The head every polyline repeats; group 70 with value 1 marks the polyline closed.
const QByteArray kPolyHead = Lines({"0", "POLYLINE", "8", "0", "39", "0", "100", "AcDb2dPolyline", "66", "1",
                                    "10", "0", "20", "0", "30", "0", "70", "1"});

} // namespace

TEST(DxfWriter, EmptyFileHasTheHeadAndTheEndInTwentySixLines)
{
    const QString path = TestEnv::MakeDir("dxf") + "/empty.dxf";
    C_DXF dxf;
    ASSERT_TRUE(dxf.Open(path));
    // Open writes somewhere else first, and the target path exists only once Close has committed
    // it.
    EXPECT_FALSE(QFileInfo::exists(path)) << "the target appears only when complete";
    ASSERT_TRUE(dxf.Close());
    const QByteArray bytes = TestEnv::ReadFile(path);
    EXPECT_EQ(bytes, kHead + kEnd);
    // 22 head lines and 4 end lines give 26 pieces when split on '\n', because there is no
    // trailing newline.
    EXPECT_EQ(bytes.split('\n').size(), 26);
    EXPECT_FALSE(bytes.endsWith("\n"));
}

TEST(DxfWriter, PolylinesAndNumbers)
{
    const QString path = TestEnv::MakeDir("dxf") + "/p.dxf";
    C_DXF dxf;
    ASSERT_TRUE(dxf.Open(path));
    EXPECT_TRUE(dxf.AddPolyline({0.1f}, {20.0f}, 0.0f, 0));
    // Mismatched or empty coordinate lists are refused and write nothing, since the expected bytes
    // below hold only the two accepted polylines.
    EXPECT_FALSE(dxf.AddPolyline({1, 2, 3}, {1, 2}, 0, 0));
    EXPECT_FALSE(dxf.AddPolyline({}, {}, 0, 0));
    EXPECT_TRUE(dxf.AddPolyline({15000000.0f, 12.5f}, {0.05f, -3.0f}, 0.0f, 0));
    ASSERT_TRUE(dxf.Close());
    // Numbers use six significant digits in general form: 20.0 prints as "20", 15000000 as
    // "1.5e+07", 2/3 as "0.666667".
    const QByteArray expected = kHead + kPolyHead + Vertex("0.1", "20") + Lines({"0", "SEQEND"}) + kPolyHead +
                                Vertex("1.5e+07", "0.05") + Vertex("12.5", "-3") + Lines({"0", "SEQEND"}) +
                                kEnd;
    EXPECT_EQ(TestEnv::ReadFile(path).toStdString(), expected.toStdString());
    EXPECT_EQ(io::DxfNumber(2.0 / 3), "0.666667");
    EXPECT_EQ(io::DxfNumber(1e-5), "1e-05");
}

TEST(DxfWriter, EndIsWrittenOnceAndTheHeadOnce)
{
    const QString dir = TestEnv::MakeDir("dxf");
    {
        C_DXF dxf;
        ASSERT_TRUE(dxf.Open(dir + "/a.dxf"));
        // The object is destroyed without Close, yet the file still ends up holding exactly one
        // head and one end.
        EXPECT_TRUE(dxf.Open(dir + "/a.dxf")); // a second open changes nothing
    }                                          // destroyed without Close
    EXPECT_EQ(TestEnv::ReadFile(dir + "/a.dxf"), kHead + kEnd);
    {
        C_DXF dxf;
        ASSERT_TRUE(dxf.Open(dir + "/b.dxf"));
        EXPECT_TRUE(dxf.Close());
        // A second Close reports success again and does not append another end.
        EXPECT_TRUE(dxf.Close());
    }
    EXPECT_EQ(TestEnv::ReadFile(dir + "/b.dxf"), kHead + kEnd);
}

TEST(DxfWriter, AFileThatCannotBeWrittenIsReported)
{
    const QString dir = TestEnv::MakeDir("dxf");
    C_DXF never;
    // Close on a writer that was never opened returns false.
    EXPECT_FALSE(never.Close()) << "nothing was written";

    C_DXF dxf;
    // The parent folder is missing, so Open fails; AddPolyline afterwards is tolerated, and Close
    // then fails with an error text.
    EXPECT_FALSE(dxf.Open(dir + "/missing/a.dxf"));
    dxf.AddPolyline({1}, {1}, 0, 0);
    EXPECT_FALSE(dxf.Close());
    EXPECT_FALSE(dxf.ErrorString().isEmpty());

    // The target's name is held by a folder: the commit fails, the folder stays.
    ASSERT_TRUE(TestEnv::WriteFile(dir + "/held.dxf/inside", "x"));
    C_DXF held;
    ASSERT_TRUE(held.Open(dir + "/held.dxf"));
    // Close fails while the folder holding the target's name is left in place.
    EXPECT_FALSE(held.Close());
    EXPECT_TRUE(QFileInfo(dir + "/held.dxf").isDir());
}
