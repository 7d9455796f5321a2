// The world viewer's start-up, its execution log and the export call of the import dialog.
#include "Minecraft/WorldViewer.h"

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ExportDriver.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldInfo.h"
#include "Minecraft/WorldViewerHost.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <memory>

WorldViewerState g_worldViewer;
ExportSettings g_exportSettings;
ExportOptions g_exportOptions;

namespace {

std::unique_ptr<QFile> s_log;

// The only message of the export the user sees; the export's texts are fixed, in Korean.
const char *const kOutOfMemoryText = "메모리 부족. 모델링 영역을 축소하세요!";

// The start time as asctime writes it ("Sun Dec 13 20:02:17 2026\n"), empty when the time
// cannot be formatted.
QString StartTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[64];
    if (!localtime_r(&now, &local) || !asctime_r(&local, text))
        return QString();
    return QString::fromLatin1(text);
}

// Whether the game's saves folder is where a user of the game keeps it: under the home folder,
// or in a Library folder found walking up from the current folder. Only the log is told.
bool FindSavesFolder()
{
    if (QFileInfo::exists(QDir::homePath() + QStringLiteral("/.minecraft/saves")))
        return true;
    QString up;
    for (int steps = 0; steps < 15; ++steps, up += QStringLiteral("../"))
        if (QFileInfo::exists(QStringLiteral("./") + up +
                              QStringLiteral("Library/Application Support/minecraft/saves")))
            return true;
    return false;
}

void OpenViewerLog()
{
    CloseViewerLog();
    auto log = std::make_unique<QFile>(ViewerLogPath());
    if (!log->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning("world viewer: cannot create %s (%s); going on without a log", qPrintable(log->fileName()),
                 qPrintable(log->errorString()));
        return;
    }
    s_log = std::move(log);
}

} // namespace

QString ViewerLogPath()
{
    return platform::DocumentsFolder() + QLatin1Char('/') + QLatin1String(kViewerLogName);
}

void CloseViewerLog()
{
    s_log.reset();
}

void WriteViewerLog(const QString &line)
{
    if (!s_log)
        return;
    const QByteArray bytes = line.toUtf8();
    if (s_log->write(bytes) != bytes.size() || !s_log->flush()) {
        CloseViewerLog();
        GetWorldViewerHost()->ShowMessage(QStringLiteral("log file opened but cannot write to it."), 0);
    }
}

int InitWorldViewer(int width, int height)
{
    WorldViewerState &v = g_worldViewer;
    v.exporterMajor = 7;
    v.exporterMinor = 10;
    // Paths are built with '/' only: on this system a backslash is a file-name character.
    v.currentFolder = QDir::currentPath();
    OpenViewerLog();
    const QString started = StartTimeText();
    if (!started.isEmpty())
        WriteViewerLog(QStringLiteral("Orewalk version %1.%2 execution log begun %3\n")
                           .arg(v.exporterMajor)
                           .arg(v.exporterMinor, 2, 10, QLatin1Char('0'))
                           .arg(started));
    WriteViewerLog(QStringLiteral("Preferred separator: /\n"));
    v.terrainImagePath = v.currentFolder + QStringLiteral("/terrainExt.png");
    g_worldInfo.kind = 0;
    v.exportPath.clear();
    v.colourSchemeName.clear();
    WriteViewerLog(QStringLiteral("execute initializeExportDialogData\n"));
    WriteViewerLog(QStringLiteral("execute InitInstance\n"));
    WriteViewerLog(QStringLiteral("execute LoadAccelerators\n"));
    WriteViewerLog(QStringLiteral("execute SetMapPremultipliedColors\n"));
    SetMapPremultipliedColors(0);
    WriteViewerLog(QStringLiteral("execute PrecomputeBiomeColors\n"));
    WriteViewerLog(QStringLiteral("execute GetMessage while loop\n"));
    if (!FindSavesFolder())
        WriteViewerLog(QStringLiteral("   couldn't find world saves directory\n"));
    CreateMapBitmap(width, height);
    ResetExportSettings(&g_exportSettings, &g_exportOptions);
    return 0;
}

int ExportWorld(const QString &path, ExportMemory *memory)
{
    ExportSettings &s = g_exportSettings;
    ExportOptions &o = g_exportOptions;
    s.options = &o;
    const MapSelection sel = GetSelection();
    o.boxMinX = sel.minX, o.boxMinY = sel.minY, o.boxMinZ = sel.minZ;
    o.boxMaxX = sel.maxX, o.boxMaxY = sel.maxY, o.boxMaxZ = sel.maxZ;
    s.blockMask = int32_t(BT_EXPORT_MASK);
    s.flags = BuildExportFlags(o);
    if (!sel.active)
        return 0;

    WorldExportRequest q;
    q.outputPath = path;
    q.settings = &s;
    q.world = &g_worldInfo;
    q.cache = &TheChunkCache();
    q.currentFolder = g_worldViewer.currentFolder;
    q.x1 = o.boxMinX, q.y1 = o.boxMinY, q.z1 = o.boxMinZ;
    q.x2 = o.boxMaxX, q.y2 = o.boxMaxY, q.z2 = o.boxMaxZ;
    q.terrainPath = g_worldViewer.terrainImagePath;
    q.schemeName = g_worldViewer.colourSchemeName;
    q.dataVersion = g_worldInfo.dataVersion;
    q.span = ArenaExportSpan();
    q.memory = memory;
    QStringList files;
    const int32_t result = WriteWorldModel(q, &files);
    // The driver emptied the chunk cache; the map's memory of absent chunks goes with it.
    ForgetAbsentChunks();
    // The note 0x20 may come with it: out of memory is a bit, not a value.
    if (result & EXPORT_OUT_OF_MEMORY) {
        GetWorldViewerHost()->ShowMessage(QString::fromUtf8(kOutOfMemoryText), 0);
        return 0;
    }
    // A failure in the writer leaves the file it tried incomplete or an older one in its place:
    // that is no file written.
    if (result >= EXPORT_FAILED)
        return 0;
    return int(files.size());
}

int ExportWorldSTL(const QString &path, ExportMemory *memory)
{
    g_exportOptions.fileType = EXPORT_FILE_BINARY_STL;
    g_worldViewer.exportPath = path;
    g_worldViewer.colourSchemeName = QStringLiteral("Standard");
    if (ExportWorld(g_worldViewer.exportPath, memory) == 0)
        return 1;
    const ExportOptions &o = g_exportOptions;
    SetSelection(true, o.boxMinX, o.boxMinY, o.boxMinZ, o.boxMaxX, o.boxMaxY, o.boxMaxZ);
    if (o.boxMaxY != g_mapView.lowerDepth)
        g_mapView.lowerDepth = o.boxMinY;
    return 0;
}
