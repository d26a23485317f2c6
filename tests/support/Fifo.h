#pragma once
// A FIFO in place of a file, for the tests that check that nothing blocks on
// one. Should the code under test block opening or reading it, a writer opens
// and closes the FIFO after two seconds, so that the test goes on (and fails
// on its time check) instead of hanging. The writer is called off when the
// object goes.

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoWithRescue {
public:
    explicit FifoWithRescue(const QString &path) : m_name(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_name.constData(), 0600) == 0;
        if (m_made)
            m_rescue = std::thread([this] {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_cond.wait_for(lock, std::chrono::seconds(2), [this] { return m_done; }))
                    return;
                const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });
    }
    ~FifoWithRescue()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_cond.notify_all();
        if (m_rescue.joinable())
            m_rescue.join();
    }
    FifoWithRescue(const FifoWithRescue &) = delete;
    FifoWithRescue &operator=(const FifoWithRescue &) = delete;

    bool made() const { return m_made; }

private:
    QByteArray m_name;
    bool m_made = false;
    bool m_done = false;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::thread m_rescue;
};
