// TForm12: the window "Fotomessung" (menu "Datei", "Foto vermessen...").
//
// Opens a Moon picture (FITS, PNG, JPEG, TIFF; 8 or 16 bit), shows it with a
// display stretch (black point, white point, gamma), zoom by the wheel or
// + and - (10-800 %), pan by dragging or the arrow keys. The time comes from
// the picture (FITS DATE-OBS, else EXIF in the zone chosen) and can be
// typed; the place is the program's current place.
// Calibrating: type a formation's name (catalogue and IAU names), click it
// on the picture; "Kalibrieren" solves the transform from two or more marks
// (App::CalibratePhoto) and keeps it beside the picture (App::SaveSidecar).
// Measuring: click the peak, then the shadow's end; a row per measurement
// (App::MeasurePhotoShadow), mean and standard error below, rows removable,
// "Ins Messprotokoll" appends them to fotomessungen.csv (App::LogPhotoRows).
// Overlays, each switchable: formation names, a 10-degree grid, the two
// terminator curves, the selected formation's expected shadow end. The
// status line tells latitude, longitude, the Sun's altitude and the nearest
// named formation under the mouse.
#pragma once

#include "app/PhotoMeasurement.h"
#include "app/PhotoSidecar.h"
#include "ui/AppState.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidget;
class TForm1;
class PhotoCanvas;

class TForm12 : public QWidget {
    Q_OBJECT
public:
    TForm12(AppState& app, TForm1* mainWindow);

    void FormCreate();
    bool OpenPicture(const QString& file); // false with the German message shown
    void Button1Click();                  // "Bild öffnen..."
    void Button2Click();                  // "Kalibrieren"
    void Button3Click();                  // "Zeile entfernen"
    void Button4Click();                  // "Ins Messprotokoll"
    void Button5Click();                  // "Marken löschen"
    void StretchChange();
    void TimeChange();
    // A click on the picture at a pixel of the picture (calibrating: a mark
    // named by Edit2; measuring: the peak, then the shadow's end).
    void PictureClick(const App::PixelPoint& pixel);
    void PictureHover(const App::PixelPoint& pixel);

    // What the window holds, for its tests.
    const std::vector<App::NamedMark>& marks() const { return marks_; }
    const std::vector<App::PhotoShadowRow>& rows() const { return rows_; }
    const std::optional<App::PhotoTransform>& transform() const { return transform_; }
    const Rechn::MoonSkyGeometry& geometry() const { return geometry_; }

    // Controls.
    QPushButton* Button1 = nullptr;
    QLabel* Label1 = nullptr;    // the picture's file and size
    QLineEdit* Edit1 = nullptr;  // time UTC "JJJJ-MM-TT hh:mm:ss"
    QComboBox* ComboBox1 = nullptr; // the camera clock's zone for EXIF
    QLabel* Label2 = nullptr;    // where the time came from
    QSlider* TrackBar1 = nullptr; // black point
    QSlider* TrackBar2 = nullptr; // white point
    QDoubleSpinBox* SpinEdit1 = nullptr; // gamma
    QRadioButton* RadioButton1 = nullptr; // calibrate
    QRadioButton* RadioButton2 = nullptr; // measure
    QLineEdit* Edit2 = nullptr;  // the formation's name for a mark
    QPushButton* Button2 = nullptr;
    QPushButton* Button5 = nullptr;
    QLabel* Label3 = nullptr;    // calibration result and residuals
    QCheckBox* CheckBox1 = nullptr; // names
    QCheckBox* CheckBox2 = nullptr; // grid
    QCheckBox* CheckBox3 = nullptr; // terminator
    QCheckBox* CheckBox4 = nullptr; // expected shadow end
    PhotoCanvas* Image1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* Label4 = nullptr;    // mean and standard error
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* StatusBar1 = nullptr;

    struct NamedPlace {
        QString name;
        double latitude = 0, longitude = 0;
        std::optional<double> height;
        bool catalogue = false;
    };

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class PhotoCanvas;
    void guard(const std::function<void()>& handler);
    void loadNames();
    const NamedPlace* findName(const QString& name) const;
    const NamedPlace* nearest(double latitude, double longitude) const;
    void updateGeometry();
    void showCalibration(const App::PhotoCalibrationOutcome& outcome);
    void showRows();
    void saveSidecar();

    AppState& app_;
    TForm1* mainWindow_;
    QString file_;
    std::vector<float> samples_;
    int width_ = 0, height_ = 0;
    float minimum_ = 0, maximum_ = 1;
    QImage shown_; // the stretched picture
    std::optional<DataFiles::PictureTime> instant_;
    Rechn::MoonSkyGeometry geometry_;
    std::vector<App::NamedMark> marks_;
    std::optional<App::PhotoTransform> transform_;
    std::optional<App::PixelPoint> peak_; // the first click of a measurement
    std::vector<App::PhotoShadowRow> rows_;
    std::vector<NamedPlace> names_;
};
