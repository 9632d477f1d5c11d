#pragma once

class QWidget;

// Keeps the mouse pointer inside one widget's rectangle on the screen until released.
class CursorCage {
public:
    virtual ~CursorCage() = default;
    virtual void confine(QWidget* area) = 0;
    virtual void release() = 0;
    virtual bool isConfined() const = 0;
};
