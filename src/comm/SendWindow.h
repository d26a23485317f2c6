#pragma once
// The send window: three tabs ("RS232", "TCP/IP", "GPRS"), each with its Send
// and Exit buttons. A send carries the first pending sign command, or with
// none pending the whole document, to the addressed signs over the serial
// port, a TCP connection or the GPRS gateway. One instance, program-wide,
// reached through sendWindow(); shown modally through ShowSendWindow().
//
// It reads the document, the sign and the requests of the application
// context (model::app()), asks the window that owns a command for its values
// through Values (comm::SendValueSource, installed by the main window), has
// comm::BuildSendPlan turn them into the plan, runs the plan and records
// what its Report steps say. It includes no other window.

#include "comm/AddressHeader.h"
#include "comm/CommSettings.h"
#include "comm/MessageStream.h"
#include "comm/SendPlan.h"
#include "comm/SendValues.h"

#include <QDialog>
#include <QPointer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <vector>

class QTabWidget;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QLabel;
namespace platform { class ListBox; }

class SendWindow : public QDialog {
    Q_OBJECT
public:
    SendWindow();
    ~SendWindow() override;

    // ---- controls ------------------------------------------------------------
    QTabWidget *SSTab1 = nullptr;
    platform::ListBox *ComComPort = nullptr;
    platform::ListBox *ComBaudRate = nullptr;
    QLineEdit *ComFileName = nullptr;
    QPushButton *serialSendButton = nullptr;   // "Send" (RS232)
    QPushButton *serialExitButton = nullptr;   // "Exit"
    QRadioButton *baud9600Option = nullptr;    // "9600" (beyond the visible width)
    QRadioButton *baud19200Option = nullptr;   // "19200"
    QLineEdit *TcpIp = nullptr;
    QLineEdit *TcpPort = nullptr;
    QLineEdit *TcpFileName = nullptr;       // never shown
    QPushButton *tcpSendButton = nullptr;   // "Send" (TCP/IP)
    QPushButton *tcpExitButton = nullptr;   // "Exit"
    QLineEdit *GprsIp = nullptr;
    QLineEdit *GprsPort = nullptr;
    QLineEdit *GprsName = nullptr;
    QLineEdit *GprsFileName = nullptr;       // never shown
    QPushButton *gprsSendButton = nullptr;   // "Send" (GPRS)
    QPushButton *gprsExitButton = nullptr;   // "Exit"
    QPushButton *cmdOk = nullptr;            // default button, beyond the right edge
    QCheckBox *chkClear = nullptr;

    QSerialPort MSComm1;
    QTcpSocket Winsock1;
    QTcpSocket WinsockGprs;

    // ---- buffers of the current send ----------------------------------------
    QByteArray HeaderBytes;
    QByteArray MessageBytes;
    comm::MessageStream Message;   // MessageBytes with its message boundaries
    QByteArray TestCmd, HourlyCmd, ClockCmd, AlarmCmd, OnTimeCmd, OffTimeCmd, ScheduleBytes,
        SpecialCmd, LatticeFrame;

    // ---- load, unload, showing ------------------------------------------------
    bool Loaded = false;
    void Form_Load();
    void Form_Unload();
    void FillPortLists();
    // Unloads and hides the window (the Exit buttons and the close box).
    void Unload();

    // The send settings of the controls and the settings file.
    comm::SendSettings Settings;
    // Where the values of a command come from (the command windows).
    comm::SendValueSource *Values = nullptr;

    // ---- header, stream and the three sends ---------------------------------------
    // Builds the address header from Settings.AddrSelected into HeaderBytes.
    void ReadPingData();
    // Encodes the canvas into MessageBytes; false (and *error) when refused.
    bool ReadFileData(QString *error);
    // Serial send (Send of the RS232 tab).
    void SendOverSerial();
    // TCP: Send of the TCP/IP tab connects; the send runs once connected.
    void tcpSendButton_Click();
    // GPRS: Send of the GPRS tab connects; the send runs once connected.
    void gprsSendButton_Click();
    // Enter: the default button sends over the tab that is shown.
    void cmdOk_Click();

    // Everything a send of this transport writes, built before the first
    // byte: the address parsed, the values of the pending request asked for,
    // comm::BuildSendPlan.
    comm::SendPlan BuildPlan(comm::Transport t);
    // Records what a plan's step reports (requests, settings, the graphic
    // list's arrow, the document's state).
    void Record(const comm::SendReport &r);

    // True while a send writes, pauses or waits for its last bytes to leave.
    bool Sending() const { return m_running; }
    // True from a Send until that send has ended or its connection failed:
    // the Send buttons (and Enter) are disabled meanwhile.
    bool Busy() const { return m_running || m_tcpWanted || m_gprsWanted; }
    // How long a connect may take before it counts as failed.
    int ConnectTimeoutMs = 10000;
    // The bytes the serial driver still holds for the wire, asked of the open
    // port's descriptor (-1: the port no longer answers). A serial send ends,
    // and the port closes, only once they have left.
    std::function<int(int fd)> SerialOutputQueue;
    // A steady clock in milliseconds: it times the waits for written bytes to
    // leave (a test may run it faster than real time).
    std::function<qint64()> WaitClock;

signals:
    // A send ended: ok, or failed (after its message was shown).
    void sendFinished(bool ok);

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildUi();
    void wireHandlers();
    void SendOverTcp();
    void SendOverGprs();
    bool checkPort(int32_t port);
    bool reportPlanError(const comm::SendPlan &plan);
    // Enables or disables the buttons by Busy() and Sending().
    void updateButtons();

    // The runner.
    void startRun(comm::Transport t, std::vector<comm::SendStep> steps, QIODevice *dev);
    void runNext();
    void writeDone();
    void finishRun(bool ok, const QString &reason);
    void onSocketError(comm::Transport t, QAbstractSocket::SocketError err);
    void onConnectTimeout(comm::Transport t);
    // Starts the send of a connection that has come up, unless a send runs
    // (then it starts when that one has ended).
    void startConnectedSend();
    // The end of a serial send: waits on a timer for the driver's queue to
    // empty before the port closes.
    void startDrain();
    void checkDrain();
    void onSerialError(QSerialPort::SerialPortError err);
    // How long the bytes now queued for the serial wire may take to leave:
    // what the driver holds and what the port still buffers.
    int serialQueueLimitMs();
    // Why the serial port failed, as the system tells it when it can (the
    // device's answer to a query), else as the port reported it.
    QString serialFailure();
    // Why the connection of a socket send has ended, empty while the peer is
    // still there: a connection that the socket has seen closed, or one whose
    // peer has closed or reset it (the system knows before the socket does).
    QString peerGone(QTcpSocket &sock);
    void checkWriteWait();

    bool m_running = false;
    bool m_entryShown = false;   // the graphic list shows an entry as being sent
    comm::Transport m_runTransport = comm::Transport::Serial;
    std::vector<comm::SendStep> m_steps;
    size_t m_pos = 0;
    QIODevice *m_dev = nullptr;
    quint64 m_gen = 0;          // invalidates callbacks of an ended run
    // Each connection attempt of a socket gets a number; a socket's error
    // reaches the window only for the attempt that raised it.
    quint64 m_tcpAttempt = 0, m_gprsAttempt = 0;
    QTimer m_flushTimer;        // checks the wait for a write to leave
    qint64 m_writeStart = 0;    // WaitClock() when that wait began
    int m_writeLimitMs = 0;
    qint64 m_serialBaud = 9600;
    QTimer m_drainTimer;
    qint64 m_drainStart = 0;
    int m_drainLimitMs = 0;
    QTimer m_tcpConnectTimer, m_gprsConnectTimer;
    // A send of ours waits for its connection (being made, or made while
    // another send runs).
    bool m_tcpWanted = false, m_gprsWanted = false;
    bool m_buttonsBusy = false;            // the buttons show Busy()
    QPointer<QWidget> m_focusBeforeSend;   // given back when the window is idle again
};

// The program's one send window (created on first use).
SendWindow &sendWindow();
bool sendWindowExists();
void destroySendWindow();
// Loads the send window when it is not loaded and shows it modally, owned by
// `owner`, through the platform seam.
void ShowSendWindow(QWidget *owner = nullptr);
