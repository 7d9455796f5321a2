/*
 * Every text here is handed to the builders whole, as a plan's ok, memory, fail or box text. The
 * "OK:" or "ER:" in front of each form separates success from failure. kTextCannotBuildModel
 * carries neither prefix and is the text shown in the box before a refusal.
 */
#pragma once
// The builders' answers, four language forms joined by '|' (English|Korean|Chinese|Japanese).

inline constexpr const char *kTextErrorOccurred =
    "ER: Error occurred|ER: Error occurred|ER: Error occurred|ER: Error occurred";
// The memory text of the cube pool: RunShapePlan answers it when the count passes the plan's limit
// or the pool refuses the records.
inline constexpr const char *kTextOutOfMemory =
    "ER: Out of memory to alloc Block.|ER: 블록을 생성할 메모리가 부족합니다.|ER: 分配分配块的内存不足。|"
    "ER: ブロックを割り当てるメモリが不足しています。";
// The torus's form: its Japanese part has no "ER: ".
inline constexpr const char *kTextTorusOutOfMemory =
    "ER: Out of memory to alloc Block.|ER: 블록을 생성할 메모리가 부족합니다.|ER: 分配分配块的内存不足。|"
    "ブロックを割り当てるメモリが不足しています。";
// The torus's fail text, answered after the box with kTextCannotBuildModel has been shown.
inline constexpr const char *kTextTorusTooThick = "ER: The donuts are too thick.|ER: 도넛의 두께가 너무 "
                                                  "큽니다.|ER:油炸圈饼太厚了。|ER: ドーナツが厚すぎる。";
inline constexpr const char *kTextCannotBuildModel =
    "Cannot build Model.|모델을 생성할 수 없습니다.|无法生成模型。|モデルを作成できません。";
// The success texts, one per shape, each set as a plan's m_okText and answered only once the group
// is built.
inline constexpr const char *kTextCubeMade =
    "OK: Succeeded in making a cube|OK: 큐브를 만드는 데 성공했습니다.|OK: "
    "成功制作了立方体|OK:立方体を作ることに成功した。";
inline constexpr const char *kTextConeMade =
    "OK: Succeeded in making a Cone|OK: 원뿔을 만드는 데 성공했습니다.|OK: 成功制作圆锥体|OK: "
    "コーンを作ることに成功した";
inline constexpr const char *kTextCylinderMade =
    "OK: Succeeded in making a cylinder|OK: 원기둥을 만드는 데 성공했습니다.|OK: "
    "气缸制作成功|OK:シリンダーを作ることに成功した";
inline constexpr const char *kTextPyramidMade =
    "OK: Succeeded in making a Pyramid|OK: 피라미드를 만드는 데 성공했습니다.|OK: 金字塔的制作成功|"
    "OK:ピラミッドを作ることに成功した";
inline constexpr const char *kTextSphereMade = "OK: Succeeded in making a sphere|OK: 구를 만드는 데 "
                                               "성공했습니다.|OK: 成功制作球体|OK:球体を作ることに成功した。";
inline constexpr const char *kTextTorusMade =
    "OK: Succeeded in making donuts.|OK: 도넛 만드는 데 성공했습니다.|OK: 成功制作了油炸圈饼。|OK: "
    "ドーナツ作りに成功した。";
