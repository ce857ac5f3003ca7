#pragma once

#include "framework/messages.h"

#include <QList>

// Answers every message box with OK (or Yes) and keeps what it showed.
class MessageRecorder {
public:
    MessageRecorder()
    {
        karvo::messages::setAnswerer([this](const karvo::messages::Box &box) {
            boxes.append(box);
            return box.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
    }
    ~MessageRecorder() { karvo::messages::clearAnswerer(); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QList<karvo::messages::Box> boxes;
};
