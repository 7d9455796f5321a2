/*
 * Defines the export commands' texts: the save dialog's caption and filters and the DXF folder
 * caption in English only, and user messages whose four language forms are joined by '|' for
 * PickLanguage to choose from.
 */
#include "io/ExportMessages.h"

const char *const kExportCaption = "Export File";
const char *const kStlFilter = "STL Files (*.stl)";
// ";;" separates the entries of a Qt file-dialog filter string; kObjFilterEntry and
// kFbxFilterEntry repeat two of these entries exactly.
const char *const kObjFbxFilter = "STL files (*.stl);;OBJ files (*.obj);;FBX files (*.fbx)";
const char *const kObjFilterEntry = "OBJ files (*.obj)";
const char *const kFbxFilterEntry = "FBX files (*.fbx)";
const char *const kDxfFolderCaption = "Select DXF Folder";

// Each message keeps its four '|'-separated parts in the fixed order, so no part may itself
// contain '|'.
const char *const kMsgStlExtension =
    "Error in file extension.|파일 확장자 오류.|文件扩展中错误。|ファイル拡張子エラー。";
const char *const kMsgEnglishFileName = "Please use the English file name.|영문 파일명을 사용해 "
                                        "주세요.|请使用英文文件名。|英文ファイル名をご使用ください。";
const char *const kMsgDxfNothingSelected = "Select a group to save as a DXF file.|DXF 파일로 저장할 그룹을 "
                                           "선택해 주세요.|选定一个工作组以作为DXF文件。|"
                                           "DXFファイルで保存するグループを選択してください。";
const char *const kMsgExportNoSnapshot =
    "The export did not start: the workspace could not be kept as an undo step.|"
    "내보내기를 시작하지 못했습니다: 작업 공간을 실행 취소 단계로 저장할 수 없습니다.|"
    "导出未开始：无法将工作区保存为撤销步骤。|"
    "エクスポートを開始できませんでした：ワークスペースを元に戻す手順として保存できません。";
const char *const kMsgExportNoMerge =
    "The export did not start: there is not enough memory to join the groups.|"
    "내보내기를 시작하지 못했습니다: 그룹을 합칠 메모리가 부족합니다.|"
    "导出未开始：内存不足，无法合并工作组。|"
    "エクスポートを開始できませんでした：グループを結合するメモリが足りません。";
const char *const kMsgExportTooLarge =
    "The model has more faces than an STL file can hold.|모델의 면이 STL 파일에 담을 수 있는 수보다 많습니다.|"
    "模型的面数超过STL文件所能容纳的数量。|モデルの面がSTLファイルに収まる数を超えています。";
