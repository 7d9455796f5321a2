#pragma once
// The size dialog of a primitive: X, Y and Z in blocks (the torus also H, the tube's
// thickness, which must fit twice into X and into Y). Frameless, drawn by its pictures: the
// background carries the axis captions, a picture shows the primitive, and two picture
// buttons accept and reject. Each size shows beside its spin in millimetres.
//
// Pictures (drawn by the resource generator into the program folder):
//   Menu/Model/ModelType1.png, ModelType2.png  backgrounds of the three- and four-size forms
//   Menu/Model/<Block|Sphere|Cylinder|Pyramid|Cone|Torus>.png  the primitive
//   Menu/Model/Accept.png, AcceptR.png (refused), AcceptC.png (pressed), Reject.png, RejectC.png

#include <QDialog>
#include <QFont>

class QLabel;
class QSpinBox;

class ModelTypeDialog : public QDialog {
    Q_OBJECT
public:
    // modelType: 2 block, 3 sphere, 4 cylinder, 5 pyramid, 6 cone, 7 torus (the four-size
    // form); any other value shows the three-size form without a picture. The spins start at
    // 21 (the torus: X 21, Y 21, Z 7, H 7).
    ModelTypeDialog(QWidget *parent, int modelType);

    // Sets the spins X, Y, Z, H in that order (values outside 1 .. 999 are clamped), selects
    // each spin's text and writes each size label with the plain millimetre text.
    void SetSizes(int x, int y, int z, int h);
    int GetSizeX() const;
    int GetSizeY() const;
    int GetSizeZ() const;
    int GetSizeH() const;

    // Whether the sizes may be accepted: always, except a torus with 2 H above X or Y.
    bool CanAccept() const;
    int ModelType() const { return m_modelType; }
    QFont FittedFont() const { return m_fittedFont; }

    // The millimetre text of v blocks: g_blockRes x v / 20 with one decimal.
    static QString SizeText(int v);
    // The picture file of a model type inside the program folder ("Menu/Model/Block.png"
    // ...), or an empty text for another type.
    static QString PictureFile(int modelType);

public slots:
    // X, Y, H: the torus check, then the size text. Z: all three labels valid again, then the
    // size text, or in LEGO mode the brick height (Original v x 9.6 + 1.7, Mixed v x 3.2 + 1.7,
    // Nano v x 3 + 2).
    void slotSpinXValueChanged(int value);
    void slotSpinYValueChanged(int value);
    void slotSpinZValueChanged(int value);
    void slotSpinHValueChanged(int value);

protected:
    // Left press on the accept or reject picture shows its pressed picture; the release on
    // it accepts (when CanAccept) or rejects.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Escape rejects; Return or Enter accept when CanAccept (after the usual key handling).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildForm();
    void FitFont();
    // The torus check: labels X, Y, H red when 2 H does not fit, the accept picture red.
    void CheckTorus();
    void ShowAllValid();
    void SetAcceptPicture(const char *file);
    QString MenuPicture(const char *file) const;

    int m_modelType = 2;
    QFont m_fittedFont;
    QWidget *m_image = nullptr;
    QWidget *m_picture = nullptr;
    QWidget *m_accept = nullptr;
    QWidget *m_reject = nullptr;
    QSpinBox *m_spin[4] = {};
    QLabel *m_size[4] = {};
    QLabel *m_unit[4] = {};
};
