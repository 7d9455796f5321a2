/*
 * Defines the message texts shown to the user. Each constant holds the same message in English,
 * Korean, Chinese and Japanese, in that order, separated by '|'. %1 and %2 mark numbers that the
 * caller fills in.
 */
#include "model/files/FileMessages.h"

// Shown when a file cannot be read at all.
const char *const kMsgFileDamaged = "The file is damaged and cannot be read.|"
                                    "파일이 손상되어 읽을 수 없습니다.|"
                                    "文件已损坏,无法读取。|"
                                    "ファイルが破損しているため読み込めません。";
// %1 is the count of blocks and %2 the count of pictures left out; every language keeps both
// markers.
const char *const kMsgPartsLeftOut =
    "Damaged parts of the file were left out (%1 blocks, %2 pictures).|"
    "파일의 손상된 부분을 빼고 읽었습니다 (블록 %1개, 그림 %2개).|"
    "已跳过文件中损坏的部分(%1 个方块, %2 张图片)。|"
    "ファイルの破損した部分を除いて読み込みました（ブロック %1 個、画像 %2 枚）。";
// The blocks-only form of the message above, with %1 alone.
const char *const kMsgBlocksLeftOut = "Damaged parts of the file were left out (%1 blocks).|"
                                      "파일의 손상된 부분을 빼고 읽었습니다 (블록 %1개).|"
                                      "已跳过文件中损坏的部分(%1 个方块)。|"
                                      "ファイルの破損した部分を除いて読み込みました（ブロック %1 個）。";
// The form of the message with no counts.
const char *const kMsgSomePartsLeftOut = "Damaged parts of the file were left out.|"
                                         "파일의 손상된 부분을 빼고 읽었습니다.|"
                                         "已跳过文件中损坏的部分。|"
                                         "ファイルの破損した部分を除いて読み込みました。";
// Refusal for a file of the mixed brick kind opened in the original brick mode; the three texts
// that follow do the same for the mixed, nano and board modes.
const char *const kMsgLegoOriginalRefuses =
    "Cannot load LEGO Mixed block in LEGO Original mode.|"
    "레고 오리지널 모드에서는 레고 믹스 모드 파일은 읽을 수 없습니다.|"
    "无法加载LEGO原模式的LEGO混合模块。|"
    "レゴオリジナルモードではレゴミックスモードファイルは読み込めません。";
// Unlike its neighbours, this text refuses a file of any other mode, not only the mixed one.
const char *const kMsgLegoMixedRefuses =
    "Other mode's LEGO block cannot be loaded in MIXED LEGO mode.|"
    "다른 모드의 LEGO 블록은 LEGO 믹스 모드에서 로드할 수 없습니다.|"
    "其它模式的LEGO模块不能载入MIXEDLEGO模式。|"
    "他のモードのLEGOブロックは、LEGOミックスモードからロードできません。";
// Same refusal as the original-mode text, for the nano mode.
const char *const kMsgLegoNanoRefuses = "Cannot load LEGO Mixed block in LEGO Nano mode.|"
                                        "레고 나노 모드에서는 레고 믹스 모드 파일은 읽을 수 없습니다.|"
                                        "无法加载LEGONano模式中的LEGO混合块。|"
                                        "レゴナノモードでは、レゴミックスモードファイルは読めません。";
// Same refusal, for the board mode.
const char *const kMsgLegoBoardRefuses =
    "Cannot load LEGO Mixed block in LEGO PEGMAT mode.|"
    "레고 페그맷 모드에서는 레고 믹스 모드 파일은 읽을 수 없습니다.|"
    "无法加载LEGO PEGMAT模式中的LEGO混合块。|"
    "レゴ ペグマットモードでは、レゴミックスモードファイルは読めません。";
// Refusal that asks the user to copy the files of this folder elsewhere and read the copies.
const char *const kMsgTempSaveRefused =
    "To read files within this folder, copy them to another folder and read them.|"
    "이 폴더내의 파일을 읽으시려면 다른 폴더에 복사한 후 읽어주세요.|"
    "如果想阅读这个文件,请在其他文件夹上复印后阅读.|"
    "このフォルダ内のファイルを読み込むには、別のフォルダにコピーしてから読んでください。";
// General refusal of an unknown format; the next text is the same for a workspace file whose
// format is not supported.
const char *const kMsgNotSupportedFormat = "Not supported format !|"
                                           "지원되지 않는 형식입니다.|"
                                           "不支持的格式。|"
                                           "対応していない形式です。";
const char *const kMsgNotSupportedVxwFormat = "Not supported VXW format !|"
                                              "지원하지 않는 VXW 형식입니다 !|"
                                              "不支持的VXW格式 !|"
                                              "非対応VXW形式です！";
// Shown when a file holds more groups than the workspace can take.
const char *const kMsgTooManyGroups = "The file holds more groups than the workspace can take.|"
                                      "파일의 그룹 수가 작업창이 받을 수 있는 수보다 많습니다.|"
                                      "文件中的组数超过了工作区可容纳的数量。|"
                                      "ファイルのグループ数が作業ウィンドウで扱える数を超えています。";
// Matches a failed save (SaveFinished with ok false): the old file stays.
const char *const kMsgCannotSave = "Cannot save the file. The old file is kept.|"
                                   "파일을 저장할 수 없습니다. 이전 파일은 그대로 남아 있습니다.|"
                                   "无法保存文件。原文件保持不变。|"
                                   "ファイルを保存できません。以前のファイルはそのまま残ります。";
// Warns that an undo snapshot could not be written in TempSave, so undo may stop short of this
// step.
const char *const kMsgSnapshotNotWritten =
    "Cannot write the undo file in TempSave. Undo may not return to this step.|"
    "TempSave에 실행 취소 파일을 쓸 수 없습니다. 이 단계로 되돌리지 못할 수 있습니다.|"
    "无法在TempSave中写入撤消文件。可能无法撤消到这一步。|"
    "TempSaveに元に戻すためのファイルを書き込めません。この段階に戻れない場合があります。";
// The only text with a line break ('\n') in each language; its Korean part is split over several
// literals that the compiler joins into one.
const char *const kMsgRestoreBrokeDown =
    "Errors are found in the files that will be used to recover the interrupted job and remove the file.\n"
    "Please restart the program.|"
    "중단된 작업을 복구하기 위해 사용될 파일에 오류가 발견되어 해당 파일을 제거합니다.\n프로그램을 다시 "
    "시작하여 "
    "주십시오.|"
    "为修复中断的工作,在使用文件中发现错误,去除相应文件。\n请重新启动程序。|"
    "中断されたタスクを復旧するために使用されるファイルにエラーが発見され、そのファイルを削除します。\n"
    "プログラムを再スタートしてください。";
// Reports that restoring the most recently saved workspace failed; the next text reports success.
const char *const kMsgRestoreFailed = "Cannot restore the workspace recently saved.|"
                                      "최근 저장된 작업을 복구하지 못했습니다.|"
                                      "无法恢复最近的保存任务。|"
                                      "最近保存された作業が復旧されませんでした。";
const char *const kMsgRestoreSucceeded = "The workspace recently saved is retored successfully.|"
                                         "최근 저장된 작업을 성공적으로 복구했습니다.|"
                                         "成功恢复了最近保存的任务。|"
                                         "最近保存されていた作業を成功的に復旧しました。";
