"""The checks of a check script, one of which each run makes: each is a
function registered under its name with dashes (@check), failing by
raising Failed (expect)."""

import sys

CHECKS = {}


def check(function):
    CHECKS[function.__name__.replace("_", "-")] = function
    return function


class Failed(Exception):
    pass


def expect(condition, text):
    if not condition:
        raise Failed(text)


def run(name, options, failures=()):
    """Runs the check called name; its status for the process. A failure
    (Failed, or one of the exception types given) is printed, not raised."""
    try:
        CHECKS[name](options)
    except (Failed,) + tuple(failures) as failure:
        print("FAILED: %s: %s" % (name, failure))
        sys.stdout.flush()
        return 1
    print("passed: %s" % name)
    return 0
