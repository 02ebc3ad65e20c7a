#pragma once

#include <utility>
#include <vector>

namespace Engine {

// Lends lists for the length of one call and takes them back emptied but with their room, so calls that
// nest (switching an object on switches on another in its OnEnable) each get a list of their own, and once
// the deepest nesting has been seen nothing allocates.
template <class T> class ListLender {
public:
    class Loan {
    public:
        explicit Loan(ListLender& lender) : lender_(lender) {
            if (!lender_.free_.empty()) {
                list_ = std::move(lender_.free_.back());
                lender_.free_.pop_back();
            }
        }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        ~Loan() {
            list_.clear();
            lender_.free_.push_back(std::move(list_));
        }
        std::vector<T>& operator*() { return list_; }
        std::vector<T>* operator->() { return &list_; }

    private:
        ListLender& lender_;
        std::vector<T> list_;
    };

    Loan Borrow() { return Loan(*this); }

private:
    std::vector<std::vector<T>> free_;
};

} // namespace Engine
