/*
 * Lists the cases for the window placement tests. Each case holds a label, a factory that sets any
 * state the window needs and returns it as a QWidget, the placement expected, the owner it is
 * shown over and, for each window made with new, a trailing true. The other factories return
 * instances from accessor functions. Nothing runs until a test calls a factory, so sign settings
 * such as Country or IsSingleColor change at that point and stay changed afterwards.
 */
#include "WindowCases.h"

#include "AppState.h"
#include "comm/SendWindow.h"
#include "commands/AlarmWindow.h"
#include "commands/AllInOneWindow.h"
#include "commands/ClockOptionWindow.h"
#include "commands/ScheduleWindow.h"
#include "commands/SignFunctionsWindow.h"
#include "commands/WorkingTimeWindow.h"
#include "graphics/GraphicEditorWindow.h"
#include "graphics/GraphicListWindow.h"
#include "graphics/GraphicNumberPrompt.h"
#include "graphics/GraphicWindowsRouting.h"
#include "mainwindow/AboutBox.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SendWindowLink.h"
#include "mainwindow/SignSetupWindow.h"
#include "pickers/ExtendedCharPicker.h"
#include "pickers/ListPickers.h"
#include "pickers/PicturePickers.h"

QList<WindowCase> windowCases()
{
    using platform::Placement;
    using Owner = WindowCase::Owner;
    // The extended-character picker of a country.
    auto letters = [](const char *country, ExtendedCharPicker &(*picker)()) {
        // Country is set before the picker's accessor runs, so the picker is fetched with that
        // country in force.
        return [country, picker] {
            sign().Country = QString::fromLatin1(country);
            return static_cast<QWidget *>(&picker());
        };
    };
    // Form_Load runs on each call. The single-colour case copies this lambda and sets
    // IsSingleColor before calling it, so the load sees a single-colour sign.
    auto loadedMain = [] {
        MainWindow &m = mainWindow();
        m.Form_Load();
        return static_cast<QWidget *>(&m);
    };
    // Owner::MainWindow is the owner of most cases. Sign Setup at start and both main window cases
    // have no owner, and the last two belong to the graphic editor.
    const Owner main = Owner::MainWindow;
    return {
        {"Sign Setup at start", [] { return static_cast<QWidget *>(new SignSetupWindow(sign())); },
         Placement::OnScreen, Owner::None, true},
        {"Sign Setup from Options", [] { return static_cast<QWidget *>(new SignSetupWindow(&mainWindow())); },
         Placement::OnScreen, main, true},
        {"main window", loadedMain, Placement::OnScreen, Owner::None},
        {"main window, single colour", [loadedMain] {
             sign().IsSingleColor = true;
             return loadedMain();
         }, Placement::OnScreen, Owner::None},
        {"About", [] { return static_cast<QWidget *>(&aboutBox()); }, Placement::OnOwner, main},
        {"send window", [] {
             // Values is pointed at windowValues() before Form_Load runs.
             SendWindow &s = sendWindow();
             s.Values = &windowValues();
             s.Form_Load();
             return static_cast<QWidget *>(&s);
         }, Placement::OnScreen, main},
        {"Alarm", [] { return static_cast<QWidget *>(&alarmWindow()); }, Placement::OnOwner, main},
        {"Schedule", [] { return static_cast<QWidget *>(&scheduleWindow()); }, Placement::OnScreen, main},
        {"Set Time/Date", [] { return static_cast<QWidget *>(&clockOptionWindow()); }, Placement::OnScreen, main},
        {"Working Time", [] { return static_cast<QWidget *>(&workingTimeWindow()); }, Placement::OnScreen, main},
        {"Special", [] { return static_cast<QWidget *>(&signFunctionsWindow()); }, Placement::OnOwner, main},
        {"all-in-one settings", [] { return static_cast<QWidget *>(&allInOneWindow()); }, Placement::OnScreen, main},
        {"Mode picker", [] { return static_cast<QWidget *>(&modePicker()); }, Placement::OnScreen, main},
        {"Stay Time picker", [] { return static_cast<QWidget *>(&stayTimePicker()); }, Placement::OnScreen, main},
        {"Speed picker", [] { return static_cast<QWidget *>(&speedPicker()); }, Placement::OnScreen, main},
        {"Cartoon picker", [] { return static_cast<QWidget *>(&cartoonPicker()); }, Placement::OnScreen, main},
        {"Beep picker", [] { return static_cast<QWidget *>(&beepPicker()); }, Placement::OnScreen, main},
        {"Built-in Graphic picker", [] { return static_cast<QWidget *>(&builtInGraphicPicker()); },
         Placement::OnScreen, main},
        {"Symbols picker", [] { return static_cast<QWidget *>(&symbolPicker()); }, Placement::OnScreen, main},
        {"user graphic picker", [] { return static_cast<QWidget *>(&userGraphicPicker()); }, Placement::OnScreen,
         main},
        {"Greek letters", letters("Greek", greekCharPicker), Placement::OnOwner, main},
        {"West European letters", letters("West Europe", westEuropeanCharPicker), Placement::BySystem, main},
        {"Bulgarian letters", letters("Bulgaria", bulgarianCharPicker), Placement::OnOwner, main},
        {"Turkish letters", letters("Turkey", turkishCharPicker), Placement::BySystem, main},
        {"Graphic Maker, single colour", [] {
             // The single-colour flag is set before singleColorEditor() is fetched and stays set
             // after this case.
             sign().IsSingleColor = true;
             return static_cast<QWidget *>(&singleColorEditor());
         }, Placement::OnScreen, main},
        {"Graphic Maker, double colour", [] { return static_cast<QWidget *>(&twoColorEditor()); },
         Placement::OnScreen, main},
        {"Graphic List", [] { return static_cast<QWidget *>(new GraphicListWindow()); }, Placement::OnScreen,
         Owner::GraphicEditor, true},
        {"ISN question of the Graphic Maker",
         [] { return static_cast<QWidget *>(new GraphicNumberPrompt(twoColorEditor())); }, Placement::OnScreen,
         Owner::GraphicEditor, true},
    };
}
