#pragma once
// Tells the platform that files of the data directory were replaced. On the desktop the write
// is already on disk; in the browser the data directory is a copy in memory, and the page
// writes it to the browser's storage, all changes of one moment in one transaction.
namespace engine {

void NotifyFilesWritten();

}  // namespace engine
