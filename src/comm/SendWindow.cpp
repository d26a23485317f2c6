#include "comm/SendWindow.h"

#include "comm/CommSettings.h"
#include "comm/GprsPacket.h"
#include "comm/LatticeFrame.h"
#include "comm/Pacer.h"
#include "comm/ScheduleStore.h"
#include "comm/SerialSettings.h"
#include "comm/SignFrames.h"
#include "model/AppContext.h"
#include "model/SettingsFile.h"
#include "platform/Controls.h"
#include "platform/Seam.h"
#include "platform/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <cerrno>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>

using comm::SendPlan;
using comm::SendStep;
using comm::Transport;
using namespace comm;

namespace {

SendWindow *g_send = nullptr;

// Layout positions in twips (15 to a pixel) to pixels.
int tw(int twips) { return twips / 15; }

QString padTab(const QString &caption, int total)
{
    return (QString(9, QLatin1Char(' ')) + caption).leftJustified(total, QLatin1Char(' '));
}

const char *kInitError = "Initialize Error ";

} // namespace

SendWindow &sendWindow()
{
    if (!g_send)
        g_send = new SendWindow();
    return *g_send;
}

bool sendWindowExists() { return g_send != nullptr; }

void destroySendWindow()
{
    delete g_send;
    g_send = nullptr;
}

void ShowSendWindow(QWidget *owner)
{
    SendWindow &w = sendWindow();
    if (!w.Loaded)
        w.Form_Load();
    platform::seam().showModal(&w, owner);
}

SendWindow::SendWindow()
{
    setObjectName(QStringLiteral("SendWindow"));
    SpecialCmd = QByteArray(comm::kSpecialCmdLength, '\0');
    buildUi();
    wireHandlers();
    SerialOutputQueue = comm::serialOutputQueue;
    WaitClock = [clock = std::make_shared<QElapsedTimer>()] {
        if (!clock->isValid())
            clock->start();
        return clock->elapsed();
    };
    m_tcpConnectTimer.setSingleShot(true);
    m_gprsConnectTimer.setSingleShot(true);
    m_flushTimer.setInterval(20);
    m_drainTimer.setInterval(20);
    connect(&m_flushTimer, &QTimer::timeout, this, &SendWindow::checkWriteWait);
    connect(&m_drainTimer, &QTimer::timeout, this, &SendWindow::checkDrain);
    connect(&MSComm1, &QSerialPort::errorOccurred, this, &SendWindow::onSerialError);
    connect(&m_tcpConnectTimer, &QTimer::timeout, this, [this] { onConnectTimeout(Transport::Tcp); });
    connect(&m_gprsConnectTimer, &QTimer::timeout, this, [this] { onConnectTimeout(Transport::Gprs); });
}

SendWindow::~SendWindow()
{
    // Deleted with a window that owned it (a modal showing makes the send
    // window its owner's child): the next use makes a new one.
    if (g_send == this)
        g_send = nullptr;
    ++m_gen;
    if (MSComm1.isOpen()) {
        // A send cut short here loses its tail rather than holding the close.
        if (m_running)
            MSComm1.clear(QSerialPort::Output);
        MSComm1.close();
    }
    Winsock1.abort();
    WinsockGprs.abort();
}

void SendWindow::buildUi()
{
    setWindowTitle(QStringLiteral("Vorrant Software"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(tw(5505), tw(4245));
    platform::prepareWhenShown(this, platform::Placement::OnScreen);

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(0, 0, tw(5505), tw(4245));   // the whole window, its edges in view
    auto *tab0 = new QWidget;
    auto *tab1 = new QWidget;
    auto *tab2 = new QWidget;
    SSTab1->addTab(tab0, padTab(QStringLiteral("RS232"), 24));
    SSTab1->addTab(tab1, padTab(QStringLiteral("TCP/IP"), 26));
    SSTab1->addTab(tab2, padTab(QStringLiteral("GPRS"), 25));
    // Three tabs of equal width side by side across the whole control; the
    // padded captions would otherwise make the strip scroll and hide a tab.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideNone);
    SSTab1->tabBar()->setExpanding(false);
    SSTab1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(tw(5505) / 3 - 2));
    const int dy = -tw(360);   // the tab strip's height is outside the pages

    auto label = [&](QWidget *p, const QString &t, int x, int y, int w = 1600, int h = 285) {
        auto *l = new QLabel(t, p);
        l->setGeometry(tw(x), tw(y) + dy, tw(w), tw(h));
        l->setWordWrap(true);
        return l;
    };
    auto edit = [&](QWidget *p, int x, int y, int w, int h, int maxLen) {
        auto *e = new QLineEdit(p);
        e->setGeometry(tw(x), tw(y) + dy, tw(w), tw(h));
        // Every box's text goes into the settings file: no line break may
        // come in with a paste.
        platform::refuseControlCharacters(e);
        // The limit holds for typing only: a stored text is shown whole.
        if (maxLen > 0) {
            e->setProperty("typedLimit", maxLen);
            e->installEventFilter(this);
        }
        return e;
    };
    auto button = [&](QWidget *p, const QString &t, int x, int y) {
        auto *b = new QPushButton(t, p);
        b->setGeometry(tw(x), tw(y) + dy, tw(1095), tw(375));
        return b;
    };

    // RS232
    label(tab0, QStringLiteral("Com Port : "), 480, 600);
    ComComPort = new platform::ListBox(tab0);
    ComComPort->setGeometry(tw(2280), tw(600) + dy, tw(1935), tw(315));
    label(tab0, QStringLiteral("Baud Rate : "), 480, 1200);
    ComBaudRate = new platform::ListBox(tab0);
    ComBaudRate->setGeometry(tw(2280), tw(1200) + dy, tw(1935), tw(315));
    // Three lines of this font need the room down to the address box.
    label(tab0,
          QStringLiteral("Please input the address of Moving-Sign that will receive message(Default address is '128'):"),
          480, 1800, 4095, 660);
    ComFileName = edit(tab0, 480, 2460, 4095, 285, 3);
    serialSendButton = button(tab0, QStringLiteral("Send"), 960, 2940);
    serialExitButton = button(tab0, QStringLiteral("Exit"), 2595, 2940);
    // Kept beyond the visible width and out of sight: its options still
    // store their choice, but no user ever sees or reaches them.
    auto *baudFrame = new QGroupBox(QStringLiteral("BAUDRATE"), tab0);
    baudFrame->setGeometry(tw(6720), tw(2040) + dy, tw(1200), tw(900));
    baudFrame->hide();
    baud9600Option = new QRadioButton(QStringLiteral("9600"), baudFrame);
    baud9600Option->setGeometry(4, 16, 70, 20);
    baud9600Option->setChecked(true);
    baud19200Option = new QRadioButton(QStringLiteral("19200"), baudFrame);
    baud19200Option->setGeometry(4, 36, 70, 20);

    // TCP/IP
    label(tab1, QStringLiteral("IP ADDRESS:"), 360, 645);
    TcpIp = edit(tab1, 1950, 600, 1695, 315, 15);
    label(tab1, QStringLiteral("PORT:"), 360, 1125);
    TcpPort = edit(tab1, 1950, 1080, 1695, 285, 5);
    TcpFileName = edit(tab1, 360, 2580, 4095, 285, 3);
    TcpFileName->hide();
    tcpSendButton = button(tab1, QStringLiteral("Send"), 840, 2940);
    tcpExitButton = button(tab1, QStringLiteral("Exit"), 2475, 2940);

    // GPRS
    label(tab2, QStringLiteral("IP ADDRESS:"), 390, 645);
    GprsIp = edit(tab2, 1980, 600, 1695, 315, 15);
    label(tab2, QStringLiteral("PORT:"), 390, 1125);
    GprsPort = edit(tab2, 1980, 1080, 1695, 285, 5);
    label(tab2, QStringLiteral("NUMBER:"), 360, 1560);
    GprsName = edit(tab2, 1980, 1560, 1695, 285, 0);
    GprsFileName = edit(tab2, 390, 2580, 4095, 285, 3);
    GprsFileName->hide();
    gprsSendButton = button(tab2, QStringLiteral("Send"), 870, 2940);
    gprsExitButton = button(tab2, QStringLiteral("Exit"), 2505, 2940);

    // On the window itself: the default button, beyond the right edge and out
    // of sight; Enter runs it while no other button has the focus
    // (keyPressEvent).
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setGeometry(tw(6120), tw(960), tw(1095), tw(375));
    cmdOk->setDefault(true);
    cmdOk->hide();
    chkClear = new QCheckBox(QStringLiteral("Clear the old message when sending new message"), this);
    chkClear->setChecked(true);
    chkClear->setGeometry(tw(3720), tw(3480), tw(5535), tw(375));
    chkClear->hide();   // nothing reads it

    // Focus order: the RS232 "Send" first.
    QWidget *order[] = {serialSendButton, serialExitButton, ComFileName,     SSTab1,
                        tcpSendButton,    tcpExitButton,    TcpIp,           TcpPort,
                        cmdOk,            baud9600Option,   baud19200Option, gprsExitButton,
                        gprsSendButton,   GprsPort,         GprsIp,          GprsName,
                        ComComPort,       ComBaudRate};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void SendWindow::wireHandlers()
{
    ComComPort->Click = [this] { Settings.ComPortIdx = ComComPort->ListIndex(); };
    ComBaudRate->Click = [this] { Settings.BaudIdx = ComBaudRate->ListIndex(); };
    // The list is taken as it stands after each key.
    connect(ComFileName, &QLineEdit::textChanged, this, [this](const QString &t) {
        QString s = t;
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        Settings.ComAddress = s;
    });
    connect(TcpIp, &QLineEdit::textChanged, this, [this](const QString &t) { Settings.TcpIp = t.trimmed(); });
    connect(TcpPort, &QLineEdit::textChanged, this,
            [this](const QString &t) { Settings.TcpPort = PortValue(t.trimmed()); });
    connect(GprsIp, &QLineEdit::textChanged, this, [this](const QString &t) { Settings.GprsIp = t.trimmed(); });
    connect(GprsPort, &QLineEdit::textChanged, this, [this](const QString &t) { Settings.GprsPort = PortValue(t); });
    connect(GprsName, &QLineEdit::textChanged, this, [this](const QString &t) { Settings.GprsName = t.trimmed(); });
    connect(GprsFileName, &QLineEdit::textChanged, this,
            [this](const QString &t) { Settings.GprsAddress = t.trimmed(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) { Settings.SendTab = i; });
    connect(baud9600Option, &QRadioButton::clicked, this, [] { SettingsFile::WriteInt("Option", "Baudrate", 0); });
    connect(baud19200Option, &QRadioButton::clicked, this, [] { SettingsFile::WriteInt("Option", "Baudrate", 1); });
    connect(serialSendButton, &QPushButton::clicked, this, &SendWindow::SendOverSerial);
    connect(cmdOk, &QPushButton::clicked, this, &SendWindow::cmdOk_Click);
    connect(tcpSendButton, &QPushButton::clicked, this, &SendWindow::tcpSendButton_Click);
    connect(gprsSendButton, &QPushButton::clicked, this, &SendWindow::gprsSendButton_Click);
    connect(serialExitButton, &QPushButton::clicked, this, &SendWindow::Unload);
    connect(tcpExitButton, &QPushButton::clicked, this, &SendWindow::Unload);
    connect(gprsExitButton, &QPushButton::clicked, this, &SendWindow::Unload);

    // Sockets: replies are read and dropped; errors go through one handler.
    connect(&Winsock1, &QTcpSocket::readyRead, this, [this] { Winsock1.readAll(); });
    connect(&WinsockGprs, &QTcpSocket::readyRead, this, [this] { WinsockGprs.readAll(); });
    connect(&Winsock1, &QTcpSocket::connected, this, [this] {
        m_tcpConnectTimer.stop();
        startConnectedSend();
    });
    connect(&WinsockGprs, &QTcpSocket::connected, this, [this] {
        m_gprsConnectTimer.stop();
        startConnectedSend();
    });
    // An error is handled once the socket's own handling has returned, and
    // only while the attempt that raised it is still the current one: the
    // error of a connection dropped by a new Send must not end the new one.
    auto onError = [this](Transport t, QAbstractSocket::SocketError e) {
        const quint64 attempt = t == Transport::Tcp ? m_tcpAttempt : m_gprsAttempt;
        QMetaObject::invokeMethod(
            this,
            [this, t, e, attempt] {
                if (attempt == (t == Transport::Tcp ? m_tcpAttempt : m_gprsAttempt))
                    onSocketError(t, e);
            },
            Qt::QueuedConnection);
    };
    connect(&Winsock1, &QTcpSocket::errorOccurred, this,
            [onError](QAbstractSocket::SocketError e) { onError(Transport::Tcp, e); });
    connect(&WinsockGprs, &QTcpSocket::errorOccurred, this,
            [onError](QAbstractSocket::SocketError e) { onError(Transport::Gprs, e); });
}

// ---- load and unload -------------------------------------------------------------

void SendWindow::FillPortLists()
{
    ComComPort->Clear();
    for (int i = 1; i <= 8; ++i)
        ComComPort->AddItem(QStringLiteral("COM %1").arg(i));
    ComBaudRate->Clear();
    for (const char *b : {"1200", "2400", "4800", "9600", "19200", "38400"})
        ComBaudRate->AddItem(QLatin1String(b));
}

void SendWindow::Form_Load()
{
    model::MainWindowLink *main = model::app().MainWindow;
    if (main)
        main->setCaretBlink(10);
    FillPortLists();
    LoadCommSettings(Settings);
    comm::SendSettings &g = Settings;
    // A stored index outside its list selects the list's default entry.
    ComComPort->setListIndex(g.ComPortIdx >= 0 && g.ComPortIdx < 8 ? g.ComPortIdx : 0);
    ComBaudRate->setListIndex(g.BaudIdx >= 0 && g.BaudIdx < 6 ? g.BaudIdx : 3);
    const QString address = g.ComAddress, tcpAddress = g.TcpAddress, gprsAddress = g.GprsAddress;
    const QString tcpIp = g.TcpIp, gprsIp = g.GprsIp, gprsName = g.GprsName;
    const int32_t tcpPort = g.TcpPort, gprsPort = g.GprsPort;
    ComFileName->setText(address);
    TcpIp->setText(tcpIp);
    TcpPort->setText(QString::number(tcpPort));
    TcpFileName->setText(tcpAddress);
    GprsIp->setText(gprsIp);
    GprsPort->setText(QString::number(gprsPort));
    GprsFileName->setText(gprsAddress);
    GprsName->setText(gprsName);
    // The change handlers copy back what was set; keep the exact stored texts.
    g.ComAddress = address;
    g.TcpAddress = tcpAddress;
    g.TcpPort = tcpPort;
    g.GprsPort = gprsPort;
    const int tab = g.SendTab >= 0 && g.SendTab < 3 ? g.SendTab : 0;
    SSTab1->setCurrentIndex(tab);
    g.SendTab = tab;
    if (main)
        main->clearCanvasSelection();
    FillBaudSettings(Settings);
    serialSendButton->setFocus();
    Loaded = true;
}

void SendWindow::Form_Unload()
{
    SaveCommSettings(Settings);
    // Both connections close once what was written has left.
    m_tcpWanted = m_gprsWanted = false;
    m_tcpConnectTimer.stop();
    m_gprsConnectTimer.stop();
    if (Winsock1.state() != QAbstractSocket::UnconnectedState)
        Winsock1.disconnectFromHost();
    if (WinsockGprs.state() != QAbstractSocket::UnconnectedState)
        WinsockGprs.disconnectFromHost();
    updateButtons();
    // A request that was not sent does not outlive the window.
    model::app().Requests.ClearAll();
    Loaded = false;
}

void SendWindow::Unload()
{
    if (m_running)
        return;
    if (Loaded)
        Form_Unload();
    hide();
}

void SendWindow::closeEvent(QCloseEvent *e)
{
    if (m_running) {
        e->ignore();
        return;
    }
    if (Loaded)
        Form_Unload();
    e->accept();
}

void SendWindow::reject() { Unload(); }

void SendWindow::keyPressEvent(QKeyEvent *e)
{
    // Enter is the default button's, out of sight as it is; a button that has
    // the focus takes Enter itself.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton *>(focusWidget())) {
        if (cmdOk->isEnabled())
            cmdOk->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool SendWindow::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *edit = qobject_cast<QLineEdit *>(o);
        const auto *k = static_cast<QKeyEvent *>(e);
        const int limit = edit ? edit->property("typedLimit").toInt() : 0;
        if (limit > 0 && !k->text().isEmpty() && k->text()[0].isPrint() &&
            edit->text().size() - edit->selectedText().size() >= limit)
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- header and stream -------------------------------------------------------------

void SendWindow::ReadPingData() { HeaderBytes = comm::buildAddressHeader(Settings.AddrSelected); }

bool SendWindow::ReadFileData(QString *error)
{
    const model::Document &doc = model::app().Doc;
    const comm::EncodeResult r = comm::encodeMessageStream(doc.Items, doc.LastItem, doc.CodeString);
    if (!r.ok) {
        if (error)
            *error = r.error;
        return false;
    }
    Message = r.stream;
    MessageBytes = r.stream.bytes;
    return true;
}

// ---- the plan of a send ---------------------------------------------------------------

SendPlan SendWindow::BuildPlan(Transport t)
{
    SendPlan plan;
    QString err;
    if (!comm::ParseAddressList(Settings.AddrSelected, ComFileName->text(), &err)) {
        plan.error = err;
        return plan;
    }
    ReadPingData();
    const model::AppContext &app = model::app();
    comm::SendPlanInput in;
    in.transport = t;
    in.request = app.Requests.Pending();
    in.header = HeaderBytes;
    in.gprsName = Settings.GprsName;
    using model::Request;
    // The values of the request, from the window that owns it.
    const bool needsValues = in.request == Request::SetTime || in.request == Request::Alarm ||
                             in.request == Request::WorkTimeOn || in.request == Request::Schedule ||
                             in.request == Request::Graphics || in.request == Request::RunFile ||
                             in.request == Request::TempAdjust;
    if (needsValues && !Values) {
        plan.error = QStringLiteral("The command cannot be built from the values of its window.");
        return plan;
    }
    switch (in.request) {
    case Request::HourlyAlarm: in.hourlyAlarmOn = app.Requests.HourlyAlarmOn; break;
    case Request::SetTime:
        in.clockIs24Hour = Values->clockIs24Hour();
        in.now = platform::seam().now();
        break;
    case Request::Alarm: in.alarm = Values->alarm(); break;
    case Request::WorkTimeOn: in.workTime = Values->workTime(); break;
    case Request::Schedule: in.schedule = Values->schedule(); break;
    case Request::Graphics:
        in.graphics = Values->graphicList();
        in.signWidth = app.Sign.SignWidth;
        in.signWidthPadded = app.Sign.SignWidthPadded;
        break;
    case Request::RunFile: in.runFile = Values->runFile(); break;
    case Request::TempAdjust: in.tempAdjust = Values->tempAdjust(); break;
    case Request::None:
        if (!ReadFileData(&err)) {
            plan.error = err;
            return plan;
        }
        in.message = &Message;
        break;
    default: break;
    }
    plan = comm::BuildSendPlan(in);
    // The buffer of the frame that was built keeps it.
    const comm::SendFrames &f = plan.frames;
    switch (in.request) {
    case Request::Test: TestCmd = f.TestCmd; break;
    case Request::HourlyAlarm: HourlyCmd = f.HourlyCmd; break;
    case Request::SetTime: ClockCmd = f.ClockCmd; break;
    case Request::Alarm: AlarmCmd = f.AlarmCmd; break;
    case Request::WorkTimeOff:
    case Request::WorkTimeOn:
        if (!f.OnTimeCmd.isEmpty()) {
            OnTimeCmd = f.OnTimeCmd;
            OffTimeCmd = f.OffTimeCmd;
        }
        break;
    case Request::Schedule: ScheduleBytes = f.ScheduleBytes; break;
    case Request::RunFile:
    case Request::TempAdjust:
    case Request::TempCancel: SpecialCmd = f.SpecialCmd; break;
    default: break;
    }
    return plan;
}

void SendWindow::Record(const comm::SendReport &r)
{
    using comm::SendReport;
    model::AppContext &app = model::app();
    switch (r.kind) {
    case SendReport::ClearRequest: app.Requests.Clear(r.request); break;
    case SendReport::StoreHourlyAlarm: SettingsFile::WriteInt("Info", "ZhenDianBaoShiSwith", r.on ? 1 : 0); break;
    case SendReport::StoreHour24: SettingsFile::WriteInt("Info", "Hour24", r.on ? 1 : 0); break;
    case SendReport::SaveSchedule: comm::SaveScheduleEntry(r.entry); break;
    case SendReport::HideWindow: hide(); break;
    case SendReport::SendingEntry:
        m_entryShown = r.k > 0;
        if (Values)
            Values->showSendingEntry(r.k);
        if (r.k > 0)
            LatticeFrame = r.frame;
        break;
    case SendReport::DocumentSent: app.Doc.IsUntouched = true; break;
    }
}

bool SendWindow::reportPlanError(const SendPlan &plan)
{
    if (plan.ok)
        return false;
    if (plan.latticeError)
        comm::ReportLatticeError(plan.error);
    else
        platform::seam().msgBox(plan.error, platform::OKOnly, platform::Critical, QStringLiteral("Error"));
    return true;
}

bool SendWindow::checkPort(int32_t port)
{
    if (port >= 1 && port <= 65535)
        return true;
    platform::seam().msgBox(QStringLiteral("Please input a port number from 1 to 65535."), platform::OKOnly,
                            platform::Exclamation, QStringLiteral("Prompt"));
    return false;
}

void SendWindow::updateButtons()
{
    const bool busy = Busy();
    // Disabling the button that has the focus would pass the focus on to the
    // next control; it comes back when the window is idle again.
    if (busy && !m_buttonsBusy)
        m_focusBeforeSend = focusWidget();
    for (QPushButton *b :
         {serialSendButton, tcpSendButton, gprsSendButton, cmdOk, serialExitButton, tcpExitButton, gprsExitButton})
        b->setEnabled(!busy);
    if (!busy && m_buttonsBusy) {
        if (m_focusBeforeSend && m_focusBeforeSend->isVisible() && isActiveWindow())
            m_focusBeforeSend->setFocus();
        m_focusBeforeSend = nullptr;
    }
    m_buttonsBusy = busy;
}

// ---- the three transports ----------------------------------------------------------------

void SendWindow::cmdOk_Click()
{
    switch (SSTab1->currentIndex()) {
    case 1: tcpSendButton_Click(); break;
    case 2: gprsSendButton_Click(); break;
    default: SendOverSerial(); break;
    }
}

void SendWindow::SendOverSerial()
{
    // Never two sends at once. A TCP or GPRS connection still being made
    // (its Send disabled the buttons) does not keep this one out: once made,
    // it waits for this send to end.
    if (m_running)
        return;
    SendPlan plan = BuildPlan(Transport::Serial);
    if (reportPlanError(plan))
        return;
    auto fail = [this](const QString &reason) {
        if (MSComm1.isOpen())
            MSComm1.close();
        platform::seam().msgBox(QString::fromLatin1(kInitError) + reason, platform::OKOnly, platform::Critical,
                                QStringLiteral("Error"));
        emit sendFinished(false);
    };
    const int port = ComComPort->ListIndex() + 1;
    const int baudIdx = ComBaudRate->ListIndex();
    comm::SerialSettings settings;
    if (port < 1 || baudIdx < 0 || baudIdx > 5 || !comm::parseSerialSettings(Settings.BaudSettings[size_t(baudIdx)], &settings)) {
        fail(QStringLiteral("(no port or speed chosen)"));
        return;
    }
    if (!MSComm1.isOpen()) {
        MSComm1.setPortName(comm::serialDeviceFor(port));
        if (!MSComm1.open(QIODevice::ReadWrite)) {
            fail(MSComm1.errorString());
            return;
        }
    }
    if (!MSComm1.setBaudRate(settings.baud) || !MSComm1.setParity(settings.parity) ||
        !MSComm1.setDataBits(settings.dataBits) || !MSComm1.setStopBits(settings.stopBits) ||
        !MSComm1.setFlowControl(QSerialPort::NoFlowControl)) {
        fail(MSComm1.errorString());
        return;
    }
    m_serialBaud = settings.baud;
    startRun(Transport::Serial, std::move(plan.steps), &MSComm1);
}

void SendWindow::tcpSendButton_Click()
{
    // One send at a time: a send that runs or a connection being made for
    // this tab keeps the click out (the buttons are disabled then as well).
    if (m_running || m_tcpWanted || !checkPort(Settings.TcpPort))
        return;
    // Refusals come before connecting; the send itself is built once connected.
    if (reportPlanError(BuildPlan(Transport::Tcp)))
        return;
    Winsock1.abort();
    ++m_tcpAttempt;
    m_tcpWanted = true;
    updateButtons();
    m_tcpConnectTimer.start(ConnectTimeoutMs);
    Winsock1.connectToHost(Settings.TcpIp, quint16(Settings.TcpPort));
}

void SendWindow::gprsSendButton_Click()
{
    if (m_running || m_gprsWanted || !checkPort(Settings.GprsPort))
        return;
    if (!comm::gprsDeviceNumberOk(Settings.GprsName)) {
        platform::seam().msgBox(comm::gprsDeviceNumberError(Settings.GprsName), platform::OKOnly, platform::Exclamation,
                                QStringLiteral("Prompt"));
        return;
    }
    if (reportPlanError(BuildPlan(Transport::Gprs)))
        return;
    WinsockGprs.abort();
    ++m_gprsAttempt;
    m_gprsWanted = true;
    updateButtons();
    m_gprsConnectTimer.start(ConnectTimeoutMs);
    WinsockGprs.connectToHost(Settings.GprsIp, quint16(Settings.GprsPort));
}

void SendWindow::startConnectedSend()
{
    if (m_running)
        return;   // finishRun calls again
    if (m_tcpWanted && Winsock1.state() == QAbstractSocket::ConnectedState) {
        m_tcpWanted = false;
        SendOverTcp();
    } else if (m_gprsWanted && WinsockGprs.state() == QAbstractSocket::ConnectedState) {
        m_gprsWanted = false;
        SendOverGprs();
    }
    updateButtons();
}

void SendWindow::SendOverTcp()
{
    SendPlan plan = BuildPlan(Transport::Tcp);
    if (reportPlanError(plan))
        return;
    startRun(Transport::Tcp, std::move(plan.steps), &Winsock1);
}

void SendWindow::SendOverGprs()
{
    SendPlan plan = BuildPlan(Transport::Gprs);
    if (reportPlanError(plan))
        return;
    startRun(Transport::Gprs, std::move(plan.steps), &WinsockGprs);
}

void SendWindow::onConnectTimeout(Transport t)
{
    QTcpSocket &sock = t == Transport::Tcp ? Winsock1 : WinsockGprs;
    bool &wanted = t == Transport::Tcp ? m_tcpWanted : m_gprsWanted;
    if (!wanted)
        return;
    sock.abort();
    onSocketError(t, QAbstractSocket::SocketTimeoutError);
}

void SendWindow::onSocketError(Transport t, QAbstractSocket::SocketError err)
{
    bool &wanted = t == Transport::Tcp ? m_tcpWanted : m_gprsWanted;
    const bool ourRun = m_running && m_runTransport == t;
    if (!wanted && !ourRun)
        return;   // an idle connection closed by the peer, or an attempt already dropped
    (t == Transport::Tcp ? m_tcpConnectTimer : m_gprsConnectTimer).stop();
    wanted = false;
    updateButtons();
    QTcpSocket &sock = t == Transport::Tcp ? Winsock1 : WinsockGprs;
    const QString reason = err == QAbstractSocket::SocketTimeoutError ? QStringLiteral("timed out") : sock.errorString();
    if (ourRun) {
        finishRun(false, reason);
        return;
    }
    if (t == Transport::Tcp) {
        if (platform::seam().msgBox(QStringLiteral("TimeOut,Retry?"), platform::YesNo, platform::Question,
                                    QStringLiteral("Prompt")) == platform::Yes)
            tcpSendButton_Click();
    } else {
        platform::seam().msgBox(QStringLiteral("The GPRS gateway cannot be reached: ") + reason, platform::OKOnly,
                                platform::Critical, QStringLiteral("Error"));
    }
}

// ---- the runner ---------------------------------------------------------------------------

void SendWindow::startRun(Transport t, std::vector<SendStep> steps, QIODevice *dev)
{
    m_running = true;
    m_runTransport = t;
    m_steps = std::move(steps);
    m_pos = 0;
    m_dev = dev;
    ++m_gen;
    updateButtons();
    runNext();
}

void SendWindow::runNext()
{
    while (m_running && m_pos < m_steps.size()) {
        SendStep &st = m_steps[m_pos];
        if (st.kind == SendStep::Report) {
            // What a report records (a request served, the document sent)
            // holds only if the peer took the bytes before it.
            if (m_runTransport != Transport::Serial) {
                const QString gone = peerGone(m_runTransport == Transport::Tcp ? Winsock1 : WinsockGprs);
                if (!gone.isEmpty()) {
                    finishRun(false, gone);
                    return;
                }
            }
            ++m_pos;
            Record(st.report);
            continue;
        }
        if (st.kind == SendStep::Pause) {
            ++m_pos;
            const quint64 gen = m_gen;
            comm::pacer().after(st.ms, this, [this, gen] {
                if (gen == m_gen)
                    runNext();
            });
            return;
        }
        // A write of the whole array; the next step waits until it has left.
        ++m_pos;
        if (m_dev->write(st.bytes) != st.bytes.size()) {
            finishRun(false, m_runTransport == Transport::Serial ? serialFailure() : m_dev->errorString());
            return;
        }
        if (!m_running)
            return;   // the port failed while taking the bytes
        // A serial write leaves behind everything the driver still holds.
        m_writeLimitMs = m_runTransport == Transport::Serial ? serialQueueLimitMs() : 30000;
        m_writeStart = WaitClock();
        m_flushTimer.start();
        const quint64 gen = m_gen;
        if (m_dev->bytesToWrite() == 0) {
            QMetaObject::invokeMethod(this, [this, gen] { if (gen == m_gen) writeDone(); }, Qt::QueuedConnection);
        } else {
            auto conn = std::make_shared<QMetaObject::Connection>();
            *conn = connect(m_dev, &QIODevice::bytesWritten, this, [this, gen, conn](qint64) {
                if (gen != m_gen) {
                    disconnect(*conn);
                    return;
                }
                if (m_dev->bytesToWrite() == 0) {
                    disconnect(*conn);
                    writeDone();
                }
            });
        }
        return;
    }
    if (!m_running)
        return;
    if (m_runTransport == Transport::Serial) {
        startDrain();
        return;
    }
    const QString gone = peerGone(m_runTransport == Transport::Tcp ? Winsock1 : WinsockGprs);
    finishRun(gone.isEmpty(), gone);
}

void SendWindow::checkWriteWait()
{
    if (m_running && WaitClock() - m_writeStart > m_writeLimitMs)
        finishRun(false, QStringLiteral("the bytes did not leave in time"));
}

int SendWindow::serialQueueLimitMs()
{
    const int queued = SerialOutputQueue ? SerialOutputQueue(int(MSComm1.handle())) : 0;
    return comm::wireLimitMs(qMax(queued, 0) + MSComm1.bytesToWrite(), m_serialBaud);
}

QString SendWindow::serialFailure()
{
    // The device is asked first: a port whose device has gone often reports
    // only that a read or write failed, without the system's reason.
    errno = 0;
    if (SerialOutputQueue && MSComm1.handle() >= 0 && SerialOutputQueue(int(MSComm1.handle())) < 0 && errno != 0)
        return QString::fromLocal8Bit(strerror(errno));
    const QString said = MSComm1.errorString();
    if (MSComm1.error() != QSerialPort::NoError && said != QSerialPort().errorString())
        return said;
    switch (MSComm1.error()) {
    case QSerialPort::ResourceError: return QStringLiteral("the device is no longer available");
    case QSerialPort::ReadError: return QStringLiteral("the port could not be read");
    case QSerialPort::WriteError: return QStringLiteral("the port could not be written");
    default: return QStringLiteral("the port does not answer");
    }
}

QString SendWindow::peerGone(QTcpSocket &sock)
{
    if (sock.state() != QAbstractSocket::ConnectedState)
        return sock.error() != QAbstractSocket::UnknownSocketError ? sock.errorString()
                                                                   : QStringLiteral("the connection has closed");
    const int fd = int(sock.socketDescriptor());
    if (fd < 0)
        return QStringLiteral("the connection has closed");
    pollfd p{fd, short(POLLIN | POLLRDHUP), 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLRDHUP | POLLHUP | POLLERR)))
        return QString();
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err != 0)
        return QString::fromLocal8Bit(strerror(err));
    return QStringLiteral("the peer closed the connection");
}

void SendWindow::startDrain()
{
    // The port's close would wait, on this thread, for the driver to send what
    // it holds, and past the system's close wait drop the rest: the window
    // waits here instead, on a timer, for as long as those bytes take.
    m_drainLimitMs = serialQueueLimitMs();
    m_drainStart = WaitClock();
    checkDrain();
    if (m_running)
        m_drainTimer.start();
}

void SendWindow::checkDrain()
{
    if (!m_running || m_runTransport != Transport::Serial)
        return;
    errno = 0;
    const int queued = SerialOutputQueue ? SerialOutputQueue(int(MSComm1.handle())) : 0;
    if (queued < 0) {
        const int e = errno;
        finishRun(false, e != 0 ? QString::fromLocal8Bit(strerror(e)) : QStringLiteral("the port does not answer"));
        return;
    }
    if (queued == 0 && MSComm1.bytesToWrite() == 0) {
        finishRun(true, {});
        return;
    }
    if (WaitClock() - m_drainStart > m_drainLimitMs)
        finishRun(false, QStringLiteral("the bytes did not leave in time"));
}

void SendWindow::onSerialError(QSerialPort::SerialPortError err)
{
    if (err == QSerialPort::NoError || !m_running || m_runTransport != Transport::Serial)
        return;
    // Reported at once (a device unplugged), after the port's own handler has
    // returned: the run closes the port. The reason is taken now, while the
    // port still has its descriptor.
    const QString reason = serialFailure();
    const quint64 gen = m_gen;
    QMetaObject::invokeMethod(
        this, [this, gen, reason] {
            if (gen == m_gen)
                finishRun(false, reason);
        },
        Qt::QueuedConnection);
}

void SendWindow::writeDone()
{
    m_flushTimer.stop();
    runNext();
}

void SendWindow::finishRun(bool ok, const QString &reason)
{
    if (!m_running)
        return;
    m_running = false;
    ++m_gen;
    m_flushTimer.stop();
    m_drainTimer.stop();
    const Transport t = m_runTransport;
    m_steps.clear();
    updateButtons();
    // A graphics send that failed part-way gives the graphic list back.
    if (m_entryShown) {
        m_entryShown = false;
        if (Values)
            Values->showSendingEntry(0);
    }
    // A connection that came up while this send ran sends next, once this
    // one has been reported.
    auto sendNext = [this] {
        if (m_tcpWanted || m_gprsWanted)
            QMetaObject::invokeMethod(this, &SendWindow::startConnectedSend, Qt::QueuedConnection);
    };
    if (t == Transport::Serial) {
        if (MSComm1.isOpen()) {
            // What a failed send left in the driver is dropped, so the close
            // does not wait for it.
            if (!ok)
                MSComm1.clear(QSerialPort::Output);
            MSComm1.close();
        }
        if (!ok)
            platform::seam().msgBox(QString::fromLatin1(kInitError) + reason, platform::OKOnly, platform::Critical,
                                    QStringLiteral("Error"));
    } else if (!ok) {
        QTcpSocket &sock = t == Transport::Tcp ? Winsock1 : WinsockGprs;
        sock.abort();
        if (t == Transport::Tcp) {
            emit sendFinished(false);
            if (platform::seam().msgBox(QStringLiteral("TimeOut,Retry?"), platform::YesNo, platform::Question,
                                        QStringLiteral("Prompt")) == platform::Yes)
                tcpSendButton_Click();
            sendNext();
            return;
        }
        platform::seam().msgBox(QStringLiteral("Sending to the GPRS gateway failed: ") + reason, platform::OKOnly,
                                platform::Critical, QStringLiteral("Error"));
    }
    emit sendFinished(ok);
    sendNext();
}
