#pragma once
// The messages of the select and create jobs, in the order English|Korean|Chinese|Japanese,
// and the one way the jobs show them (box type 0, OK, in the user's language). The refusal of
// a move too far belongs to every edit that moves blocks: model/BlockReach.h.

inline constexpr const char *kTextOutsideWorkspace =
    "Cannot create model out side of the workspace.Please adjust workspace size.|"
    "작업창 공간 밖에는 도형을 생성할 수 없습니다.작업창 크기를 변경하여 주세요|"
    "在工作窗口外无法创建图形，请更改工作窗口的大小。|"
    "作業ウィンドウのスペース以外には、図形を作成できません。作業ウィンドウのサイズを変更してください。";

// Shows the form of the user's language of a '|'-joined text (UTF-8).
void ShowJobMessage(const char *joined);
