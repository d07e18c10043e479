#include "ui/MainWindowProgram.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

// The other windows do not keep the program running: closing the main
// window ends it even while one of them is open.
void NotAMainWindow(QWidget* window) { window->setAttribute(Qt::WA_QuitOnClose, false); }

} // namespace

VorlaProgram::VorlaProgram(AppState& app)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vorla-Nusk"));
    // Docks and task bars match the windows with the desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("vorla-nusk"));
    // Closing the main window ends the program; the main window refuses to
    // close while another window is shown. The other windows do not count as
    // a reason to go on.
    quitAtLastWindow_ =
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] { QCoreApplication::exit(0); });
    Form1 = std::make_unique<TForm1>(app);
    Form1->FormCreate();
    TForm1* main = Form1.get();

    Form2 = std::make_unique<TForm2>(app, main);
    Form2->FormCreate();
    Form3 = std::make_unique<TForm3>(app, main);
    Form3->FormCreate();
    Form4 = std::make_unique<TForm4>(app, main);
    Form4->FormCreate();
    Form5 = std::make_unique<TForm5>(app, main);
    Form5->FormCreate();
    Form6 = std::make_unique<TForm6>(app, main);
    Form6->FormCreate();
    Form7 = std::make_unique<TForm7>(app, main);
    Form7->FormCreate();
    Form8 = std::make_unique<TForm8>(app, main);
    Form9 = std::make_unique<TForm9>(app);
    Form9->FormCreate();
    Form3->setAngleEntry(Form9.get());
    Form1->showContext();

    for (QWidget* window : {static_cast<QWidget*>(Form2.get()), static_cast<QWidget*>(Form3.get()),
                            static_cast<QWidget*>(Form4.get()), static_cast<QWidget*>(Form5.get()),
                            static_cast<QWidget*>(Form6.get()), static_cast<QWidget*>(Form7.get()),
                            static_cast<QWidget*>(Form8.get()), static_cast<QWidget*>(Form9.get())})
        NotAMainWindow(window);
    Form1->setWindows(Form2.get(), Form3.get(), Form4.get(), Form5.get(), Form6.get(), Form7.get());
    Form1->setSeriesWindow(Form8.get());
}

VorlaProgram::~VorlaProgram()
{
    QObject::disconnect(quitAtLastWindow_);
}
