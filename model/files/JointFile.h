#pragma once
// Joint files (".jnt"): a model's group nodes with their joint parameters, parents and
// attached library models, as UTF-8 text beside the model's workspace file.
//
// Every line is trimmed before it is looked at. An entry takes eleven lines:
//   1   a line containing "Joint", not starting with "//": "...[sum]..." content sum (unsigned)
//   2   skipped
//   3   name "[" key "=" id          node name (before "[", "]" removed) and group id
//   4   "parent" "=" name            the parent's node name ("NULL": a root); other keys: none
//   5   key "=" x "," y "," z        centre            8   angles
//   6                                centre minimum    9   angle minimum
//   7                                centre maximum   10   angle maximum
//   11  "LEGO" "=" library ":" state library base name or "--null--"; state "ON" = LEGO flag
// Lines between entries that do not contain "Joint" are ignored. A field whose separators are
// missing reads as its default (0, empty); an entry cut off by the end of the file is dropped.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>

class MODEL;
class STBLOCKSTORE;

struct STJOINTENTRY {
    uint32_t m_contentSum = 0;
    QString m_name;
    int m_groupID = 0;
    QString m_parentName;
    double m_vector[6][3] = {};
    bool m_hasLegoLine = false; // line 11 carried the key "LEGO"
    QString m_library;          // library base name, "--null--" for none
    bool m_legoOn = false;
};

struct JointFileContent {
    QVector<STJOINTENTRY> m_entries;
    int m_malformedLines = 0; // lines read with defaults because a separator was missing
    int m_droppedEntries = 0; // entries cut off by the end of the file
};

// Parses the text of a joint file.
JointFileContent ParseJointText(const QByteArray &utf8);

// One vector line: key "=" x "," y "," z. Missing parts read as 0; answers false when a
// separator was missing.
bool ReadJointVector(const QString &line, QString *key, double v[3]);

// Reads the joint file into the model: empties its node and root lists, makes one node per
// entry (owned by the model), translates group ids through the store's renumbering of the last
// load when more than one model is loaded (an id missing there keeps its value), attaches the
// library models that the store has loaded, and links parents and children (a chain of parents
// that comes back to a node is cut there and the node made a root). Answers "Ok :", or
// "ER: %1 파일이 없습니다. " (the path for %1) when the file cannot be read; then nothing changes.
QString ReadJointFile(const QString &path, MODEL *model, STBLOCKSTORE &store);

// The model's companion files: sets its joint, coding-block, C and C++ paths (".vxw" replaced
// by ".jnt", ".cdb", ".c", ".cpp") and reads the joint file; without one, makes a node for
// every group record of the store (CopyGroupNode, kind -1) and clears the joint path. The
// coding blocks and the C sources belong to the coding panel, which the program does not
// have: they are not read. Answers 0.
int LoadModelCompanionFiles(const QString &workspacePath, MODEL *model, STBLOCKSTORE &store);
