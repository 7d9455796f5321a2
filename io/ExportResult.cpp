/*
 * Defines the writers' failure texts, each with four '|'-joined language forms, that
 * ExportResult::Failure turns into user messages.
 */
#include "io/ExportResult.h"

namespace io {

// Failure replaces %1 in every language with one QString::arg call, which replaces all of its
// occurrences, so each language form needs its own %1; the target path fills it.
const char *const kMsgExportFileNotWritten = "The file could not be written: %1|"
                                             "파일을 쓸 수 없습니다: %1|"
                                             "无法写入文件：%1|"
                                             "ファイルを書き込めませんでした：%1";
// No %1 here, so Failure skips arg and its what argument has no effect.
const char *const kMsgExportNothingToWrite = "There is nothing to export.|"
                                             "내보낼 블록이 없습니다.|"
                                             "没有可导出的内容。|"
                                             "エクスポートするものがありません。";
const char *const kMsgExportOutOfMemory = "Not enough memory to export this model.|"
                                          "이 모델을 내보낼 메모리가 부족합니다.|"
                                          "内存不足，无法导出此模型。|"
                                          "このモデルをエクスポートするメモリが足りません。";
const char *const kMsgFbxConversionFailed =
    "The model could not be converted to FBX; the old file is kept: %1|"
    "모델을 FBX로 변환하지 못했습니다. 이전 파일은 그대로 둡니다: %1|"
    "无法将模型转换为FBX，原文件保持不变：%1|"
    "モデルをFBXに変換できませんでした。元のファイルはそのままです：%1";
// Named for DXF, but the header also gives it for an STL grid axis that is too large.
const char *const kMsgDxfWorkspaceSizeError = "Workspace size error!|"
                                              "워크스페이스 사이즈 오류!|"
                                              "工作区尺寸误差!|"
                                              "ワークスペースサイズエラー！";
const char *const kMsgDxfFolderNotMade = "The folder could not be made: %1|"
                                         "폴더를 만들 수 없습니다: %1|"
                                         "无法创建文件夹：%1|"
                                         "フォルダを作成できませんでした：%1";

} // namespace io
