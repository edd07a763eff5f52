"""A CUPS scheduler of the test's own: its configuration, spool, temporary and log folders and
its listen socket all lie in one folder, so a machine's own spooler is never touched. Adds the
cups-pdf queue VarqelPDF (the default) and a second queue, Office, that discards its jobs.
Clients reach it through CUPS_SERVER (see env()). Needs root, as CI runs."""
import grp
import os
import pwd
import re
import shutil
import signal
import subprocess
import time

PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"


def _write(path, text):
    with open(path, "w") as out:
        out.write(text)


class PrivateCups:
    def __init__(self, folder):
        self.folder = folder
        self.etc = os.path.join(folder, "etc")
        self.spool = os.path.join(folder, "spool")
        self.logs = os.path.join(folder, "log")
        # cups-pdf takes its settings from /etc/cups alone; by default it writes into ~/PDF of
        # the job's user. What the test prints is found there by job id and removed.
        self.out = os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF")
        self.printed = []
        self.socket = os.path.join(folder, "cups.sock")
        self.process = None

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["CUPS_SERVER"] = self.socket
        return env

    def _configure(self):
        lp = grp.getgrnam("lp").gr_gid
        # The filters, running as lp, pass through to the spool and the queue's PPD.
        os.makedirs(self.folder, exist_ok=True)
        os.chmod(self.folder, 0o755)
        for path in (self.etc, os.path.join(self.etc, "ppd"), self.logs, os.path.join(self.folder, "cache"),
                     os.path.join(self.folder, "state")):
            os.makedirs(path, exist_ok=True)
        # The filters run as lp: they write in the spool and temporary folders.
        for path in (self.spool, os.path.join(self.spool, "tmp")):
            os.makedirs(path, exist_ok=True)
            os.chown(path, 0, lp)
            os.chmod(path, 0o1770)
        f = self.folder
        _write(os.path.join(self.etc, "cups-files.conf"), f"""ServerRoot {self.etc}
RequestRoot {self.spool}
TempDir {self.spool}/tmp
CacheDir {f}/cache
StateDir {f}/state
ErrorLog {self.logs}/error_log
AccessLog {self.logs}/access_log
PageLog {self.logs}/page_log
Printcap {f}/printcap
FileDevice Yes
User lp
Group lp
SystemGroup root
""")
        _write(os.path.join(self.etc, "cupsd.conf"), f"""LogLevel info
Listen {self.socket}
Browsing No
WebInterface No
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
""")

    def start(self):
        if os.geteuid() != 0:
            raise RuntimeError("the private CUPS scheduler needs root (as CI runs)")
        for tool in ("cupsd", "lpadmin", "ipptool"):
            if not shutil.which(tool):
                raise RuntimeError(f"{tool} is missing: scripts/setup installs cups, cups-ipp-utils, printer-driver-cups-pdf")
        self._configure()
        self.started = time.time()
        self.process = subprocess.Popen(
            ["cupsd", "-f", "-c", os.path.join(self.etc, "cupsd.conf"), "-s", os.path.join(self.etc, "cups-files.conf")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 20
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("cupsd ended at start: " + self.error_log())
            if os.path.exists(self.socket) and subprocess.run(
                    ["lpstat", "-r"], env=self.env(), capture_output=True, text=True).stdout.startswith("scheduler is running"):
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("cupsd did not answer: " + self.error_log())
        self._admin(["-p", "VarqelPDF", "-E", "-v", "cups-pdf:/", "-P", PPD])
        self._admin(["-p", "Office", "-E", "-v", "file:///dev/null", "-m", "raw"])
        self._admin(["-d", "VarqelPDF"])
        return self

    def _admin(self, arguments):
        done = subprocess.run(["lpadmin", *arguments], env=self.env(), capture_output=True, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"lpadmin {' '.join(arguments)}: {done.stderr.strip()}")

    def error_log(self):
        try:
            with open(os.path.join(self.logs, "error_log"), errors="replace") as log:
                # The job polling's own lines say nothing.
                lines = [line for line in log if "Limiting Get-Jobs" not in line and "envp[" not in line]
                return "".join(lines)[-4000:]
        except OSError:
            return "(no error log)"

    def wait_for_pdf(self, job_id, timeout=60):
        """The PDF cups-pdf wrote for the job once the job is done (this scheduler's job ids
        start at 1 again, so an older file of the same id is not taken)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            done = subprocess.run(["lpstat", "-W", "completed", "-o"], env=self.env(), capture_output=True, text=True)
            if re.search(rf"-{job_id}\b", done.stdout):
                break
            time.sleep(0.25)
        else:
            raise RuntimeError("the job did not complete: " + self.error_log())
        found = [os.path.join(self.out, n) for n in os.listdir(self.out) if n.endswith(f"-job_{job_id}.pdf")] \
            if os.path.isdir(self.out) else []
        fresh = [p for p in found if os.path.getmtime(p) >= self.started - 1]
        self.printed += fresh
        if not fresh:
            raise RuntimeError(f"cups-pdf wrote no PDF for job {job_id} in {self.out}: " + self.error_log())
        return max(fresh, key=os.path.getmtime)

    def job_attributes(self, job_id):
        """ipptool's listing of the job's attributes, one "name (type) = value" a line."""
        test = os.path.join(self.folder, "job.test")
        _write(test, """{
  NAME "job attributes"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job_id
  ATTR name requesting-user-name root
  ATTR keyword requested-attributes all
  STATUS successful-ok
}
""")
        uri = "ipp://" + self.socket.replace("/", "%2F") + "/printers/VarqelPDF"
        done = subprocess.run(["ipptool", "-tv", "-d", f"job_id={job_id}", uri, test], env=self.env(),
                              capture_output=True, text=True, timeout=30)
        return done.stdout + done.stderr

    def stop(self):
        for path in self.printed:
            if os.path.exists(path):
                os.remove(path)
        if self.process and self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                os.kill(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.process = None
