/*
 * Serves scripted HTTP replies from one background thread with blocking calls, one connection at a
 * time. The test thread fills mAnswers and copies mRequests while the server thread uses both, so
 * mMutex guards them.
 */
#pragma once

#include <asio.hpp>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A web server stand-in on 127.0.0.1: answers each request with the next scripted reply (500 when
// none is left) and closes the connection; keeps every request it read.
class HttpPeer {
public:
    struct Answer {
        int status;
        std::string body;
    };

    // Port 0 lets the system choose a free one. The thread starts in the body because Serve uses
    // members declared after mThread, which are not yet built in the initializer list.
    HttpPeer() : mAcceptor(mIo, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
    {
        mThread = std::thread([this] { Serve(); });
    }
    // Serve blocks in accept, so a connection of our own wakes it. The flag must be set first:
    // otherwise Serve would wait for a request from this socket, which stays open until after the
    // join.
    ~HttpPeer()
    {
        mStopping = true;
        std::error_code ignored;
        asio::ip::tcp::socket poke(mIo);
        poke.connect(mAcceptor.local_endpoint(), ignored);
        mThread.join();
    }

    std::string root() const { return "http://127.0.0.1:" + std::to_string(mAcceptor.local_endpoint().port()) + "/"; }
    void Script(std::vector<Answer> answers)
    {
        // Replaces whatever was left of an earlier script.
        std::lock_guard lock(mMutex);
        mAnswers.assign(answers.begin(), answers.end());
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(mMutex);
        return mRequests;
    }

private:
    void Serve()
    {
        while (!mStopping) {
            asio::ip::tcp::socket socket(mIo);
            std::error_code error;
            mAcceptor.accept(socket, error);
            if (error || mStopping) return;
            std::string request;
            asio::read_until(socket, asio::dynamic_buffer(request), "\r\n\r\n", error);
            if (error) continue;
            // read_until may read past the blank line, so part of the body can already be in the
            // string.
            const std::size_t headEnd = request.find("\r\n\r\n") + 4;
            std::size_t length = 0;
            // The check against headEnd keeps the same words in a body from counting as a header;
            // 16 is the length of the searched text.
            if (const std::size_t at = request.find("Content-Length: "); at != std::string::npos && at < headEnd) {
                length = std::stoul(request.substr(at + 16));
            }
            if (request.size() < headEnd + length) {
                // For a head of 100 bytes, a body of 30 and 110 bytes read so far, 20 are still to
                // come.
                std::string rest(headEnd + length - request.size(), '\0');
                asio::read(socket, asio::buffer(rest), error);
                request += rest;
            }
            Answer answer{500, "busy"};
            {
                // The request is stored before the reply is written, so a client that has its
                // answer finds its request in the list.
                std::lock_guard lock(mMutex);
                mRequests.push_back(request);
                if (!mAnswers.empty()) {
                    answer = mAnswers.front();
                    mAnswers.pop_front();
                }
            }
            const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                                      " X\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                                      std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
            asio::write(socket, asio::buffer(reply), error);
            socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
        }
    }

    asio::io_context mIo;
    asio::ip::tcp::acceptor mAcceptor;
    std::thread mThread;
    std::mutex mMutex;
    std::deque<Answer> mAnswers;
    std::vector<std::string> mRequests;
    std::atomic<bool> mStopping = false;
};
